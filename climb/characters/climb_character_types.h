#pragma once

namespace Kordel::Script {

// The character pieces the climb adds: the throw pickup spot, the clown, the trigger
// activator and the switch out of the car.
void RegisterClimbCharacterTypes();

}  // namespace Kordel::Script
