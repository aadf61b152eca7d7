/*
 * Declares the call that registers the cannon components by name.
 */
#pragma once

namespace Kordel::Script::Core::MiniGames::Cannons {

void RegisterCannonTypes();

}  // namespace Kordel::Script::Core::MiniGames::Cannons
