#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/content/content_error.h"

namespace platform {

class GameObject;

// A rule of the game about the objects one scene or template file built, run by
// ValidateContent after the file's fields are read (hooks still suspended).
using ContentObjectCheck =
    std::function<void(const std::string& file, const std::vector<GameObject*>& roots, ContentErrors& errors)>;
void AddContentObjectCheck(ContentObjectCheck check);

// Reads every file of the content folder as the game would: configuration assets, templates,
// scenes and the runtime keys, with types, fields and references checked. Scenes and templates
// are built in a scratch scene with hooks suspended and removed again. Needs a running engine.
ContentErrors ValidateContent();

}  // namespace platform
