#pragma once

namespace Pelorn {

// The controller kit's content types.
void RegisterKitTypes();

}  // namespace Pelorn
