#pragma once

namespace Kordel::Script {

// Registers every content type of the characters layer: the controller kit and the game
// members. Safe to call more than once.
void RegisterCharactersTypes();

}  // namespace Kordel::Script
