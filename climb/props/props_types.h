#pragma once

namespace Kordel::Script::Core::Ascendo {

// The prop animations, traps and decorations of the climb maps.
void RegisterPropTypes();

}  // namespace Kordel::Script::Core::Ascendo
