#pragma once

namespace Kordel::Script::Meta {

// The lock chain assets, the map-lock installer and the portal trigger.
void RegisterMapLockTypes();

}  // namespace Kordel::Script::Meta
