#include "foundation/sound/sound_manager_installer.h"

#include "platform/engine/log.h"

namespace Kordel::Script::Core::Sounds {

SoundManager* SoundManagerInstaller::InstallBindings(const BindSingle& bindSingle) {
  if (!_soundManager) {
    platform::Log::Error("SoundManagerInstaller has no sound manager template.");
    return nullptr;
  }
  SoundManager& manager = _soundManager(_dontDestroyOnLoad.Get());
  manager.Create();
  if (bindSingle) bindSingle(manager);
  _manager = manager;
  return &manager;
}

}  // namespace Kordel::Script::Core::Sounds
