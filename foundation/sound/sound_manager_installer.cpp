#include "foundation/sound/sound_manager_installer.h"

#include "platform/di/container_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Sounds {

void SoundManagerInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  if (!_soundManager) throw platform::di::ContainerError("SoundManagerInstaller has no sound manager template");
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

}  // namespace Kordel::Script::Core::Sounds
