#pragma once

namespace Kordel::Script::Splines {

// The path follower, its modifiers and the cart burn.
void RegisterSplineFollowerTypes();

}  // namespace Kordel::Script::Splines
