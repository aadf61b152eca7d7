#pragma once

#include <functional>

#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/sound_manager.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Core::Sounds {

// Makes the run's one sound manager from its template under the parent that survives scene
// changes and binds it as the single ISoundManager.
class SoundManagerInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  // Builds a copy of the manager's template under the given parent. It runs with lifecycle
  // hooks suspended; the installer injects the copy and wakes it afterwards.
  using Template = std::function<SoundManager&(platform::Transform* parent)>;

  void SetTemplate(Template soundManager) { _soundManager = std::move(soundManager); }
  void SetDontDestroyOnLoad(platform::Transform* parent) { _dontDestroyOnLoad = parent; }

  // The manager is made when the scope is built, injected from it, then created.
  void InstallBindings(platform::di::ContainerBuilder& builder) override;

  SoundManager* Manager() const { return _manager.Get(); }

 private:
  SoundManager* Make(platform::di::IObjectResolver& resolver);

  Template _soundManager;
  platform::Ref<platform::Transform> _dontDestroyOnLoad;
  platform::Ref<SoundManager> _manager;
};

}  // namespace Kordel::Script::Core::Sounds
