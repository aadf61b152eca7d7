#pragma once

namespace Kordel::Script::RateUs {

// Registers the store-review prompt's components. Safe to call more than once.
void RegisterRateUsTypes();

}  // namespace Kordel::Script::RateUs
