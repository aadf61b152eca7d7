#pragma once

namespace Offers {

// The offers' assets and components, for content files.
void RegisterOfferTypes();

}  // namespace Offers
