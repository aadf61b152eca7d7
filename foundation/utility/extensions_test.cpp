#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utility/clamp_extensions.h"
#include "foundation/utility/color_extensions.h"
#include "foundation/utility/map_id_extensions.h"
#include "foundation/utility/price_extensions.h"
#include "foundation/utility/time_span_extensions.h"
#include "platform/core/text_format.h"

namespace Kordel::Script::Core::Extensions {
namespace {

using platform::Decimal;
using platform::TimeSpan;

TEST(TimeSpanExtensionsTest, ToClockFormat) {
  struct Case {
    TimeSpan span;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {TimeSpan(0, 0, 0), "00:00"},
      {TimeSpan(0, 0, 7), "00:07"},
      {TimeSpan(0, 59, 59), "59:59"},
      {TimeSpan::FromSeconds(3599.999), "59:59"},  // fractions never round up into the hour form
      {TimeSpan(1, 0, 0), "01:00:00"},
      {TimeSpan(10, 5, 3), "10:05:03"},
      {TimeSpan(23, 59, 59), "23:59:59"},
      // Whole days count into the hours.
      {TimeSpan(25, 0, 0), "25:00:00"},
      {TimeSpan(2, 3, 4, 5), "51:04:05"},
      {TimeSpan(5, 0, 0, 0), "120:00:00"},
      // Below an hour also when negative; the sign is not shown.
      {TimeSpan(0, 0, -5), "00:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeSpanExtensions::ToClockFormat(c.span), c.expected) << c.span.ToString();
}

TEST(PriceExtensionsTest, ToRegionalPrice) {
  struct Case {
    const char* culture;
    Decimal amount;
    const char* code;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"en-US", Decimal::FromScaled(499, 2), "USD", "4.99 USD"},
      {"en-US", Decimal(5), "USD", "5 USD"},
      {"en-US", Decimal::FromScaled(500, 2), "USD", "5 USD"},  // whole, whatever the scale
      {"en-US", Decimal::FromScaled(45, 1), "USD", "4.50 USD"},
      {"en-US", Decimal::FromScaled(12345678, 3), "USD", "12,345.68 USD"},
      {"en-US", Decimal(1999), "EUR", "1,999 EUR"},
      {"de-DE", Decimal::FromScaled(12345678, 3), "EUR", "12.345,68 EUR"},
      {"ru-RU", Decimal::FromScaled(499, 2), "RUB", "4,99 RUB"},
      // Without a code: invariant digits, halves to even, whatever the current culture.
      {"de-DE", Decimal(5), "", "5"},
      {"de-DE", Decimal::FromScaled(25, 1), "", "2"},
      {"de-DE", Decimal::FromScaled(35, 1), "", "4"},
      {"de-DE", Decimal::FromScaled(1234567, 2), "", "12346"},
  };
  for (const auto& c : cases) {
    platform::ScopedCulture culture(c.culture);
    EXPECT_EQ(PriceExtensions::ToRegionalPrice(c.amount, c.code), c.expected)
        << c.culture << " " << c.amount.ToString();
  }
}

TEST(PriceExtensionsTest, FloatAmountsReadAsSevenDigitDecimals) {
  platform::ScopedCulture culture("en-US");
  EXPECT_EQ(PriceExtensions::ToRegionalPrice(4.99f, "USD"), "4.99 USD");
  EXPECT_EQ(PriceExtensions::ToRegionalPrice(0.1f, "USD"), "0.10 USD");
  EXPECT_EQ(PriceExtensions::ToRegionalPrice(2.5f, ""), "2");
}

TEST(ClampExtensionsTest, Clamp) {
  struct Case {
    int value, min, max, expected;
  };
  const std::vector<Case> cases = {
      {5, 0, 10, 5}, {-3, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 0, 0},
      {5, 10, 0, 0},  // min above max: max wins
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClampExtensions::Clamp(c.value, c.min, c.max), c.expected) << c.value << " " << c.min << " " << c.max;
}

TEST(SmallExtensionsTest, MapIdTextIsTheNumberAndWithAlphaKeepsTheColour) {
  using Ascendo::Config::MapId;
  EXPECT_EQ(MapIdExtensions::AsString(MapId::PrisonEscape), "0");
  EXPECT_EQ(MapIdExtensions::AsString(MapId::JumpRope), "11");
  EXPECT_EQ(ColorExtensions::WithAlpha(platform::Color(0.1f, 0.2f, 0.3f, 1), 0.25f),
            platform::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

}  // namespace
}  // namespace Kordel::Script::Core::Extensions
