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

  // Scene data: the parent that survives scene changes.
  platform::Ref<platform::Transform> _dontDestroyOnLoad;

  // The manager is made when the scope is built, injected from it, then created.
  void InstallBindings(platform::di::ContainerBuilder& builder) override;

  SoundManager* Manager() const { return _manager.Get(); }

 private:
  SoundManager* Make(platform::di::IObjectResolver& resolver);

  // A manager with one music source and a mixer exposing "MasterVolume", for scenes that
  // name no template; its clips come with the sound configuration asset when there is one.
  static SoundManager& MakeDefault(platform::Transform* parent);

  Template _soundManager;
  platform::Ref<SoundManager> _manager;
};

}  // namespace Kordel::Script::Core::Sounds
