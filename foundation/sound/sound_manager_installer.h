#pragma once

#include <functional>

#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/sound_manager.h"
#include "platform/content/asset.h"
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

  // In place of the template asset (tests build the manager in code).
  void SetTemplate(Template soundManager) { _makeSoundManager = std::move(soundManager); }
  void SetDontDestroyOnLoad(platform::Transform* parent) { _dontDestroyOnLoad = parent; }

  // Scene data: the manager's template ("Sound/SoundManager", a SoundManager with its audio
  // source and sound configuration) and the parent that survives scene changes.
  platform::AssetRef<platform::Template> _soundManager;
  platform::Ref<platform::Transform> _dontDestroyOnLoad;

  // The manager is made when the scope is built, injected from it, then created.
  void InstallBindings(platform::di::ContainerBuilder& builder) override;

  SoundManager* Manager() const { return _manager.Get(); }

 private:
  SoundManager* Make(platform::di::IObjectResolver& resolver);

  // A manager with one music source and its own mixer, for scenes that name no template: it has
  // no clips, so it stays silent.
  static SoundManager& MakeDefault(platform::Transform* parent);

  Template _makeSoundManager;
  platform::Ref<SoundManager> _manager;
};

}  // namespace Kordel::Script::Core::Sounds
