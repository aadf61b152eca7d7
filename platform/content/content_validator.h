#pragma once

#include "platform/content/content_error.h"

namespace platform {

// Reads every file of the content folder as the game would: configuration assets, templates,
// scenes and the runtime keys, with types, fields and references checked. Scenes and templates
// are built in a scratch scene with hooks suspended and removed again. Needs a running engine.
ContentErrors ValidateContent();

}  // namespace platform
