#pragma once

namespace Kordel::Script::Core::GameMember {

// The content types of the bots: members, brain nodes, configs and the navmesh debugger.
void RegisterBotTypes();

}  // namespace Kordel::Script::Core::GameMember
