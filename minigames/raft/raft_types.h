#pragma once

namespace Kordel::Script::Core::MiniGames::Attractions::Raft {

// The raft, the dive platform, the stage effects and the mark, and the content rule on the raft.
void RegisterRaftTypes();

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Raft
