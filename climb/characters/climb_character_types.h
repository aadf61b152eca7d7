#pragma once

namespace Kordel::Script {

// The character pieces that stand on the climb's triggers: the throw pickup spot, the clown,
// and the trigger activator.
void RegisterClimbCharacterTypes();

}  // namespace Kordel::Script
