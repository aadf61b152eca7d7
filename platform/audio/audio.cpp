#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/wav_file.h"
#include "platform/content/content.h"
#include "platform/content/type_registry.h"

namespace platform::audio {

bool AudioClip::LoadWav(const std::string& path, std::string& error) {
  WavSound sound;
  if (!ReadWavFile(path, sound, error)) return false;
  sampleRate = sound.sampleRate;
  length = sound.Seconds();
  samples = std::make_shared<const std::vector<float>>(std::move(sound.mono));
  return true;
}

void AudioClip::OnFieldsRead(std::vector<std::string>& errors) {
  if (name.empty()) name = AssetName();
  if (_file.empty()) {
    errors.push_back("an audio clip names its WAV file in \"_file\"");
    return;
  }
  std::string error;
  if (!LoadWav((Content::Root() / _file).string(), error)) errors.push_back(error);
}

void AudioMixer::ExposeParameter(const std::string& name, float initialDb) { parameters_[name] = initialDb; }

bool AudioMixer::SetFloat(const std::string& name, float valueDb) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  it->second = valueDb;
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& valueDb) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  valueDb = it->second;
  return true;
}

float AudioMixer::MasterGain() const {
  float db = 0;
  if (!GetFloat("MasterVolume", db)) return 1;
  return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  position_ = 0;
  state_ = PlayState::Stopped;
}

void AudioSource::Play() {
  if (!clip_) return;
  if (state_ != PlayState::Paused) position_ = 0;
  state_ = PlayState::Playing;
}

void AudioSource::Pause() {
  if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void AudioSource::UnPause() {
  if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void AudioSource::Stop() {
  state_ = PlayState::Stopped;
  position_ = 0;
}

void AudioSource::SetTime(float seconds) {
  float length = clip_ ? clip_->length : 0;
  position_ = std::clamp(seconds, 0.0f, length);
}

void AudioSource::Advance(float seconds) {
  if (state_ != PlayState::Playing || !clip_) return;
  position_ += seconds * std::max(pitch_, 0.0f);
  if (position_ < clip_->length) return;
  if (loop_ && clip_->length > 0) {
    position_ = std::fmod(position_, clip_->length);
  } else {
    FinishClip();
  }
}

void AudioSource::FinishClip() {
  if (!clip_) return;
  position_ = clip_->length;
  state_ = PlayState::Ended;
}

void AudioSource::OnEnable() { Engine::Current().Subsystem<AudioSystem>().Add(*this); }

void AudioSource::OnDisable() {
  if (auto* system = Engine::Current().FindSubsystem<AudioSystem>()) system->Remove(*this);
  // A source that goes away stops sounding, as an engine's voices do.
  if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  handler_ = engine_.AddPhaseHandler(Phase::LateTick, [this] { Tick(); });
}

AudioSystem::~AudioSystem() { engine_.RemovePhaseHandler(handler_); }

void AudioSystem::Add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::Tick() {
  float dt = engine_.GetTime().unscaledDeltaTime;
  std::vector<AudioSource*> playing;
  auto sources = sources_;
  for (AudioSource* source : sources) {
    source->Advance(dt);
    if (source->IsPlaying() && !source->Mute()) playing.push_back(source);
  }
  if (device_) device_->Render(playing);
}

void RegisterAudioContentTypes() {
  static const bool once = [] {
    TypeRegistry::Asset<AudioClip>("Platform.Audio.AudioClip").Field("_file", &AudioClip::_file);
    TypeRegistry::Component<AudioSource>("Platform.Audio.AudioSource")
        .Base<Behaviour>()
        .Field("loop", &AudioSource::loop_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("mute", &AudioSource::mute_)
        .Field("outputGroup", &AudioSource::outputGroup_);
    return true;
  }();
  (void)once;
}

}  // namespace platform::audio
