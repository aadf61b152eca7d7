#include "platform/audio/wav_file.h"

#include <fstream>
#include <iterator>

namespace platform::audio {
namespace {

std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

// One sample of `bytes` bytes (little endian, signed except for 8-bit) as -1..1.
float Sample(std::string_view b, std::size_t at, int bytes) {
  switch (bytes) {
    case 1: return (static_cast<float>(static_cast<unsigned char>(b[at])) - 128.0f) / 128.0f;
    case 2: return static_cast<float>(static_cast<std::int16_t>(U16(b, at))) / 32768.0f;
    default: {
      std::int32_t v = static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
                       static_cast<unsigned char>(b[at + 2]) << 16;
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
  }
}

}  // namespace

bool ParseWav(std::string_view bytes, WavSound& out, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return false;
  }
  int channels = 0, bits = 0, rate = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = U32(bytes, at + 4);
    const std::size_t body = at + 8;
    if (size > bytes.size() - body) {
      error = "chunk '" + std::string(id) + "' runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      if (size < 16) {
        error = "format chunk too short";
        return false;
      }
      const std::uint16_t format = U16(bytes, body);
      channels = U16(bytes, body + 2);
      rate = static_cast<int>(U32(bytes, body + 4));
      bits = U16(bytes, body + 14);
      if (format != 1 || channels < 1 || rate <= 0 || (bits != 8 && bits != 16 && bits != 24)) {
        error = "only 8-, 16- or 24-bit integer PCM is read";
        return false;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data before the format chunk";
        return false;
      }
      const int width = bits / 8;
      const std::size_t frame = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
      const std::size_t frames = size / frame;
      out.sampleRate = rate;
      out.mono.assign(frames, 0.0f);
      for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += Sample(bytes, body + f * frame + static_cast<std::size_t>(c * width), width);
        out.mono[f] = sum / static_cast<float>(channels);
      }
      return true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

bool ReadWavFile(const std::string& path, WavSound& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ParseWav(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace platform::audio
