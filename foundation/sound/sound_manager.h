#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/account/account_data_controller.h"
#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/sound_config.h"
#include "platform/audio/audio.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace Kordel::Script::Core::Sounds {

// Plays one piece of music at a time through its audio source and tells when a track ends.
class SoundManager final : public platform::Component, public ISoundManager {
 public:
  static constexpr float EnabledVolumeDb = 5.0f;
  static constexpr float DisabledVolumeDb = -80.0f;

  // Scene data of the template.
  platform::Ref<platform::audio::AudioSource> _audioSource;
  platform::AssetRef<SoundConfig> _soundConfig;
  std::string _masterVolume = "MasterVolume";

  void SetAudioSource(platform::audio::AudioSource* source) { _audioSource = source; }
  void SetSoundConfig(std::shared_ptr<SoundConfig> config) { _soundConfig = std::move(config); }
  // Without one the manager makes its own, with the master volume parameter exposed.
  void SetAudioMixer(std::shared_ptr<platform::audio::AudioMixer> mixer) { _audioMixer = std::move(mixer); }
  void SetMasterVolumeParameter(std::string name) { _masterVolume = std::move(name); }
  // Injected.
  void Construct(Data::AccountDataController& accountDataController) { _accountDataController = &accountDataController; }
  static inline const platform::di::Members<&SoundManager::Construct> InjectMembers{};

  platform::audio::AudioSource* Source() const { return _audioSource.Get(); }
  const std::shared_ptr<platform::audio::AudioMixer>& AudioMixer() const { return _audioMixer; }

  // Builds the table from sound type to clip.
  void Create();
  // Applies the saved sound setting to the master volume.
  void LoadSoundSetting();
  // The master volume switch: +5 dB on, -80 dB off.
  void EnableAudioListener(bool enable);

  platform::reactive::Event<SoundType>& OnSoundComplete() override { return _onSoundComplete; }
  SoundType CurrentSoundType() const override { return _currentSoundType; }
  bool IsSoundEnabled() const override;
  void EnableSound(bool enable) override;
  void SetLoopSound(bool isLoop) override;
  void SetSound(SoundType soundType) override;
  void PlaySound() override;
  void PauseSound() override;
  void StopSound() override;

  bool IsWatching() const { return _watchRoutine.IsRunning(); }

  void Awake() override;
  void Start() override;

 private:
  platform::Routine WatchSound(SoundType soundType);
  void StartWatch(SoundType soundType);
  void StopWatch();

  std::shared_ptr<platform::audio::AudioMixer> _audioMixer;
  Data::AccountDataController* _accountDataController = nullptr;
  platform::reactive::Event<SoundType> _onSoundComplete;
  std::map<SoundType, std::shared_ptr<const platform::audio::AudioClip>> _soundDictionary;
  platform::RoutineHandle _watchRoutine;
  SoundType _currentSoundType = SoundType::None;
};

}  // namespace Kordel::Script::Core::Sounds
