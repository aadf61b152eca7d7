#pragma once

#include <string>

#include "platform/core/decimal.h"

namespace Kordel::Script::Core::Extensions {

class PriceExtensions {
 public:
  // With a currency code: the amount in the current culture, without decimals when it is whole
  // and with two otherwise, then a blank and the code ("4.99 USD"). Without one: the amount
  // rounded to a whole number, halves to even, in invariant digits ("2" for 2.5).
  static std::string ToRegionalPrice(const platform::Decimal& amount, const std::string& currencyCode);
  // Read as a decimal first (7 significant digits), so 4.99f is 4.99.
  static std::string ToRegionalPrice(float amount, const std::string& currencyCode);
};

}  // namespace Kordel::Script::Core::Extensions
