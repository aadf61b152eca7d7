#include "foundation/sound/sound_manager.h"

#include "foundation/account/account_data_controller.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"

namespace Kordel::Script::Core::Sounds {

using platform::audio::AudioSource;

void SoundManager::Awake() {
  if (!_audioSource) {
    auto* source = GetComponent<AudioSource>();
    _audioSource = source ? source : &GetGameObject().AddComponent<AudioSource>();
  }
  if (!_audioMixer) {
    _audioMixer = std::make_shared<platform::audio::AudioMixer>("Master");
    _audioMixer->ExposeParameter(_masterVolume, 0);
  }
  if (!_audioSource->Mixer()) _audioSource->SetMixer(_audioMixer);
}

void SoundManager::Start() { LoadSoundSetting(); }

void SoundManager::Create() {
  _soundDictionary.clear();
  if (!_soundConfig) return;
  for (const auto& item : _soundConfig->_soundConfigItems) {
    if (!_soundDictionary.emplace(item._soundType, item._audioClip.Shared()).second)
      platform::Log::Warning("Sound type " + Sounds::ToString(item._soundType) + " is listed twice; the first clip is kept.");
  }
}

void SoundManager::LoadSoundSetting() { EnableAudioListener(IsSoundEnabled()); }

void SoundManager::EnableAudioListener(bool enable) {
  if (_audioMixer) _audioMixer->SetFloat(_masterVolume, enable ? EnabledVolumeDb : DisabledVolumeDb);
}

bool SoundManager::IsSoundEnabled() const { return _accountDataController ? _accountDataController->IsSoundOn() : true; }

void SoundManager::EnableSound(bool enable) {
  if (_accountDataController) {
    _accountDataController->SetIsSoundOn(enable);
    // The switch must survive a run that ends without pausing first.
    _accountDataController->Save();
  }
  EnableAudioListener(enable);
}

void SoundManager::SetLoopSound(bool isLoop) {
  if (_audioSource) _audioSource->SetLoop(isLoop);
}

void SoundManager::SetSound(SoundType soundType) {
  if (soundType == _currentSoundType) return;
  StopSound();
  auto it = _soundDictionary.find(soundType);
  if (it == _soundDictionary.end() || !_audioSource) return;
  _currentSoundType = soundType;
  _audioSource->SetClip(it->second);
  _audioSource->Play();
  StartWatch(soundType);
}

void SoundManager::PlaySound() {
  if (IsWatching() || !_audioSource) return;
  _audioSource->Play();
  StartWatch(_currentSoundType);
}

void SoundManager::PauseSound() {
  if (_audioSource) _audioSource->Pause();
  StopWatch();
}

void SoundManager::StopSound() {
  if (_audioSource) _audioSource->Stop();
  // A stopped track sits before its end; a watch left on it would never finish and would keep
  // PlaySound from starting it again.
  StopWatch();
}

void SoundManager::StartWatch(SoundType soundType) {
  StopWatch();
  _watchRoutine = StartRoutine(WatchSound(soundType));
}

void SoundManager::StopWatch() {
  _watchRoutine.Stop();
  _watchRoutine = {};
}

platform::Routine SoundManager::WatchSound(SoundType soundType) {
  // Never decide in the frame the track was started: a playlist of clip-less types would
  // otherwise call back into SetSound without end.
  co_await platform::NextFrame{};
  if (!_audioSource) co_return;
  if (!_audioSource->Clip()) {
    platform::Log::Warning("Audio clip for sound type " + Sounds::ToString(soundType) + " is not set.");
  } else {
    // A paused track reads not playing but sits before its end.
    while (_audioSource && _audioSource->Clip() &&
           (_audioSource->IsPlaying() || _audioSource->Time() < _audioSource->Clip()->length))
      co_await platform::NextFrame{};
  }
  // This watch is over: handlers may start the next one.
  _watchRoutine = {};
  _onSoundComplete.Invoke(soundType);
}

}  // namespace Kordel::Script::Core::Sounds
