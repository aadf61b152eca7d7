#pragma once

namespace Kordel::Script::Core::Enemy {

// Content types of the challenge enemies, the aim indicators and the debug orbit camera.
void RegisterEnemyTypes();

}  // namespace Kordel::Script::Core::Enemy
