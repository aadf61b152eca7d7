#include "foundation/sound/sound_manager_installer.h"

#include <stdexcept>

#include "platform/audio/audio.h"
#include "platform/content/instantiate.h"
#include "platform/di/container_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Sounds {

void SoundManagerInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  builder.RegisterNewComponent<SoundManager>([this](platform::di::IObjectResolver& resolver) { return Make(resolver); })
      .As<ISoundManager>();
}

SoundManager* SoundManagerInstaller::Make(platform::di::IObjectResolver& resolver) {
  platform::Engine& engine = platform::Engine::Current();
  platform::Transform* parent = _dontDestroyOnLoad.Get();
  SoundManager* manager = nullptr;
  if (!_makeSoundManager && _soundManager) {
    // Injected before it wakes, as any copy a scope makes.
    platform::InstantiateParams params;
    params.parent = parent;
    params.beforeLifecycle = [&resolver](platform::GameObject& root) { resolver.InjectGameObject(root); };
    auto copy = platform::InstantiateTemplate(*_soundManager, params);
    manager = copy ? copy->GetComponent<SoundManager>() : nullptr;
    if (!manager) throw std::runtime_error("The sound manager template " + _soundManager->Path() + " has no SoundManager");
  } else {
    {
      platform::Engine::BuildScope scope(engine, nullptr);
      manager = _makeSoundManager ? &_makeSoundManager(parent) : &MakeDefault(parent);
    }
    platform::GameObject& root = manager->GetGameObject();
    resolver.InjectGameObject(root);
    engine.RunLifecycle(root);
  }
  manager->Create();
  _manager = manager;
  return manager;
}

SoundManager& SoundManagerInstaller::MakeDefault(platform::Transform* parent) {
  platform::GameObject& go = platform::GameObject::Create("SoundManager", parent);
  auto& source = go.AddComponent<platform::audio::AudioSource>();
  auto& manager = go.AddComponent<SoundManager>();
  manager.SetAudioSource(&source);
  return manager;
}

}  // namespace Kordel::Script::Core::Sounds
