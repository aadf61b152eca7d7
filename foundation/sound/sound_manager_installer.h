#pragma once

#include <functional>

#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/sound_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Core::Sounds {

// Makes the run's one sound manager from its template under the parent that survives scene
// changes and binds it as the single ISoundManager.
class SoundManagerInstaller final : public platform::Component {
 public:
  // Builds a copy of the manager's template under the given parent.
  using Template = std::function<SoundManager&(platform::Transform* parent)>;
  // Registers the made manager as the single instance of the contract.
  using BindSingle = std::function<void(ISoundManager&)>;

  void SetTemplate(Template soundManager) { _soundManager = std::move(soundManager); }
  void SetDontDestroyOnLoad(platform::Transform* parent) { _dontDestroyOnLoad = parent; }

  // Null when there is no template.
  SoundManager* InstallBindings(const BindSingle& bindSingle);

  SoundManager* Manager() const { return _manager.Get(); }

 private:
  Template _soundManager;
  platform::Ref<platform::Transform> _dontDestroyOnLoad;
  platform::Ref<SoundManager> _manager;
};

}  // namespace Kordel::Script::Core::Sounds
