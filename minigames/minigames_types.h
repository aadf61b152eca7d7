#pragma once

namespace Kordel::Script {

// Registers the rides and hazards with the content type registry (and the layers below).
// Safe to call more than once.
void RegisterMinigamesTypes();

}  // namespace Kordel::Script
