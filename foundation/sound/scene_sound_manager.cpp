#include "foundation/sound/scene_sound_manager.h"

namespace Kordel::Script::Core::Sounds {

void SceneSoundManager::Start() {
  if (_soundManager) _soundManager->SetSound(SoundType::MainMenu);
}

}  // namespace Kordel::Script::Core::Sounds
