#pragma once

namespace Kordel::Script {

// Registers the foundation's component and configuration-asset types with the content type
// registry, so scenes and assets can name them. Safe to call more than once.
void RegisterFoundationTypes();

}  // namespace Kordel::Script
