#pragma once

namespace Kordel::Script {

// Registers every content type of the services layer (each feature folder registers its own).
// Safe to call more than once.
void RegisterServicesTypes();

}  // namespace Kordel::Script
