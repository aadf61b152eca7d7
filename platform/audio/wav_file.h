#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::audio {

// Uncompressed PCM read from a RIFF/WAVE file, mixed down to one channel of floats in -1..1.
struct WavSound {
  int sampleRate = 0;
  std::vector<float> mono;
  float Seconds() const { return sampleRate > 0 ? static_cast<float>(mono.size()) / sampleRate : 0.0f; }
};

// 8-, 16- or 24-bit integer PCM with one or more channels. False with the reason in `error` for
// anything else (compressed, float, truncated).
bool ParseWav(std::string_view bytes, WavSound& out, std::string& error);
bool ReadWavFile(const std::string& path, WavSound& out, std::string& error);

}  // namespace platform::audio
