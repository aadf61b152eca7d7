#pragma once

namespace Kordel::Script::Utility {

// Registers the shared utility components with the content type registry. Idempotent; run it
// before content that names them is read.
void RegisterUtilityTypes();

}  // namespace Kordel::Script::Utility
