#pragma once

#include <string>
#include <vector>

#include "platform/content/content_error.h"

namespace platform {
class GameObject;
}

namespace Kordel::Script::Core::MiniGames::Attractions::Raft {

// The raft, the dive platform, the stage effects and the mark, and the content rule on the raft.
void RegisterRaftTypes();
// The content rule: a raft needs a speed above 0.
void CheckRafts(const std::string& file, const std::vector<platform::GameObject*>& roots, platform::ContentErrors& errors);

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Raft
