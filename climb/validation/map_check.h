#pragma once

#include <string>
#include <vector>

#include "platform/content/content_error.h"

namespace platform {
class GameObject;
}

namespace Kordel::Script::Core::Ascendo {

// The rules a climb map's data must keep for the course to play: challenge ids 1..N rising,
// one save point per challenge, every spawn point inside its own save-point volume, the fall
// volume under the whole course, one collectable container per kind, and the player's collider
// tagged "Player". Each fault names the file and the object path.
void CheckClimbObjects(const std::string& file, const std::vector<platform::GameObject*>& roots,
                       platform::ContentErrors& errors);
// Adds the check to the content validator (once).
void RegisterMapCheck();

}  // namespace Kordel::Script::Core::Ascendo
