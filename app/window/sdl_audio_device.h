#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio.h"

namespace ascendo::window {

// One voice as the mixer plays it: a clip's samples, where it is and how loud.
struct Voice {
  const void* source = nullptr;  // the audio source it follows
  std::shared_ptr<const std::vector<float>> samples;
  int sampleRate = 0;
  double position = 0;  // seconds into the clip
  float gain = 1;
  float pitch = 1;
  bool loop = false;
};

// Mixes voices into mono float frames at `rate`; voices that run out are dropped. Apart from
// the device so that it is testable without a sound card.
class VoiceMixer {
 public:
  explicit VoiceMixer(int rate) : rate_(rate) {}
  // Keeps a voice per playing source: new ones start at the source's position, known ones
  // keep their own unless they drifted more than a tenth of a second.
  void Sync(const std::vector<Voice>& playing);
  void Mix(float* out, int frames);
  std::size_t VoiceCount() const { return voices_.size(); }

 private:
  int rate_;
  std::vector<Voice> voices_;
};

// Plays the engine's audio sources through SDL: sources with sample data are mixed, others
// are silent. Without an audio device the game goes on without sound.
class SdlAudioDevice final : public platform::audio::IAudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  bool IsOpen() const { return device_ != 0; }
  void Render(const std::vector<platform::audio::AudioSource*>& playing) override;

 private:
  static void Callback(void* self, std::uint8_t* stream, int length);
  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::unique_ptr<VoiceMixer> mixer_;
};

}  // namespace ascendo::window
