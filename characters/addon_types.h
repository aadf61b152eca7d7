#pragma once

namespace Kordel::Script {

// The content types of the characters' add-ons: pickups and spawners, abilities' auras, the
// carry slot and its triggers, trigger animations and the emotion list.
void RegisterCharacterAddOnTypes();

}  // namespace Kordel::Script
