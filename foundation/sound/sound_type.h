#pragma once

#include <string>

namespace Kordel::Script::Core::Sounds {

enum class SoundType { None = -1, MainMenu = 0, GamePlay = 1, GamePlay1 = 2, GamePlay2 = 3 };

// The enumerator's name, as logs print it; the number for a value outside the list.
std::string ToString(SoundType type);

}  // namespace Kordel::Script::Core::Sounds
