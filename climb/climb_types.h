#pragma once

namespace Kordel::Script {

// The climb course's components and the map check of the content validator.
void RegisterClimbTypes();

}  // namespace Kordel::Script
