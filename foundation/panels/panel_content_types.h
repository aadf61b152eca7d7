#pragma once

namespace Corvane::PanelManager {

// Registers the UI canvas types the view templates use (unless the UI layer already did) and
// the panel, logo and tap-particle components. Safe to call more than once.
void RegisterPanelContentTypes();

}  // namespace Corvane::PanelManager
