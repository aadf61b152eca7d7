#pragma once

namespace Kordel::Script::Core::Ascendo::Bots {

// The content types of the climb bots: managers, tracks and routes, behaviours, developer tools.
void RegisterClimbBotTypes();

}  // namespace Kordel::Script::Core::Ascendo::Bots
