#pragma once

namespace Kordel::Script::Advertisement {

// The ads layer's scene components. Safe to call more than once.
void RegisterAdvertisementTypes();

}  // namespace Kordel::Script::Advertisement
