#include "app/window/sdl_audio_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace ascendo::window {

void VoiceMixer::Sync(const std::vector<Voice>& playing) {
  std::vector<Voice> next;
  next.reserve(playing.size());
  for (const Voice& wanted : playing) {
    if (!wanted.samples || wanted.samples->empty() || wanted.sampleRate <= 0) continue;
    Voice voice = wanted;
    auto known = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == wanted.source; });
    if (known != voices_.end() && known->samples == wanted.samples && std::fabs(known->position - wanted.position) < 0.1)
      voice.position = known->position;
    next.push_back(voice);
  }
  voices_ = std::move(next);
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    const auto& samples = *it->samples;
    double length = static_cast<double>(samples.size()) / it->sampleRate;
    double step = std::max(0.0, static_cast<double>(it->pitch)) / rate_;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
      if (it->position >= length) {
        if (!it->loop || length <= 0) {
          ended = true;
          break;
        }
        it->position = std::fmod(it->position, length);
      }
      auto index = static_cast<std::size_t>(std::max(0.0, it->position) * it->sampleRate);
      out[i] += samples[std::min(index, samples.size() - 1)] * it->gain;
      it->position += step;
    }
    it = ended ? voices_.erase(it) : it + 1;
  }
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    platform::Log::Warning(std::string("Window: no audio (") + SDL_GetError() + ")");
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    platform::Log::Warning(std::string("Window: no audio device (") + SDL_GetError() + ")");
    return;
  }
  mixer_ = std::make_unique<VoiceMixer>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::Render(const std::vector<platform::audio::AudioSource*>& playing) {
  if (!device_) return;
  std::vector<Voice> voices;
  for (auto* source : playing) {
    const auto& clip = source->Clip();
    if (!clip || !clip->samples) continue;
    Voice v;
    v.source = source;
    v.samples = clip->samples;
    v.sampleRate = clip->sampleRate;
    v.position = source->Time();
    v.gain = source->Mute() ? 0.0f : source->Volume() * (source->Mixer() ? source->Mixer()->MasterGain() : 1.0f);
    v.pitch = source->Pitch();
    v.loop = source->Loop();
    voices.push_back(std::move(v));
  }
  std::lock_guard lock(mutex_);
  mixer_->Sync(voices);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  std::lock_guard lock(device->mutex_);
  device->mixer_->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
}

}  // namespace ascendo::window
