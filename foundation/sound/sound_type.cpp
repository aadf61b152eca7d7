#include "foundation/sound/sound_type.h"

namespace Kordel::Script::Core::Sounds {

std::string ToString(SoundType type) {
  switch (type) {
    case SoundType::None: return "None";
    case SoundType::MainMenu: return "MainMenu";
    case SoundType::GamePlay: return "GamePlay";
    case SoundType::GamePlay1: return "GamePlay1";
    case SoundType::GamePlay2: return "GamePlay2";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace Kordel::Script::Core::Sounds
