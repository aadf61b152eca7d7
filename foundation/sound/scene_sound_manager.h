#pragma once

#include "foundation/sound/i_sound_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Core::Sounds {

// Puts the main-menu theme on when its scene starts.
class SceneSoundManager final : public platform::Component {
 public:
  // Injected.
  void Construct(ISoundManager& soundManager) { _soundManager = &soundManager; }
  static inline const platform::di::Members<&SceneSoundManager::Construct> InjectMembers{};

  void Start() override;

 private:
  ISoundManager* _soundManager = nullptr;
};

}  // namespace Kordel::Script::Core::Sounds
