#include "foundation/utility/price_extensions.h"

#include "platform/core/text_format.h"

namespace Kordel::Script::Core::Extensions {

std::string PriceExtensions::ToRegionalPrice(const platform::Decimal& amount, const std::string& currencyCode) {
  using platform::CultureInfo;
  if (currencyCode.empty())
    return amount.Round(0, platform::MidpointRounding::ToEven).ToString({}, CultureInfo::Invariant());
  return amount.ToString(amount.IsWhole() ? "N0" : "N2", CultureInfo::Current()) + " " + currencyCode;
}

std::string PriceExtensions::ToRegionalPrice(float amount, const std::string& currencyCode) {
  return ToRegionalPrice(platform::Decimal(amount), currencyCode);
}

}  // namespace Kordel::Script::Core::Extensions
