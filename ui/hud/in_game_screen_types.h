#pragma once

namespace Kordel::Script::UI {

// The in-game screens (HUD, pause, overlays, results): their view components, their controllers
// and the screen slots they fill for the layers below.
void RegisterInGameScreenTypes();

}  // namespace Kordel::Script::UI
