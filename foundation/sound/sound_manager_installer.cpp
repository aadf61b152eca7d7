#include "foundation/sound/sound_manager_installer.h"

#include "platform/audio/audio.h"
#include "platform/engine/game_object.h"

#include "platform/di/container_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Sounds {

void SoundManagerInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  if (!_soundManager) _soundManager = &SoundManagerInstaller::MakeDefault;
  builder.RegisterNewComponent<SoundManager>([this](platform::di::IObjectResolver& resolver) { return Make(resolver); })
      .As<ISoundManager>();
}

SoundManager* SoundManagerInstaller::Make(platform::di::IObjectResolver& resolver) {
  platform::Engine& engine = platform::Engine::Current();
  platform::Transform* parent = _dontDestroyOnLoad.Get();
  SoundManager* manager = nullptr;
  {
    platform::Engine::BuildScope scope(engine, nullptr);
    manager = &_soundManager(parent);
  }
  platform::GameObject& root = manager->GetGameObject();
  resolver.InjectGameObject(root);
  engine.RunLifecycle(root);
  manager->Create();
  _manager = manager;
  return manager;
}

SoundManager& SoundManagerInstaller::MakeDefault(platform::Transform* parent) {
  platform::GameObject& go = platform::GameObject::Create("SoundManager", parent);
  auto& source = go.AddComponent<platform::audio::AudioSource>();
  auto& manager = go.AddComponent<SoundManager>();
  auto mixer = std::make_shared<platform::audio::AudioMixer>("Master");
  mixer->ExposeParameter("MasterVolume", 0);
  manager.SetAudioSource(&source);
  manager.SetAudioMixer(std::move(mixer));
  manager.SetSoundConfig(std::make_shared<SoundConfig>());
  return manager;
}

}  // namespace Kordel::Script::Core::Sounds
