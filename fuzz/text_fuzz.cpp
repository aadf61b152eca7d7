// The text readers and format strings: numbers, dates, spans and decimals read in each culture,
// and formats (standard, custom and composite) applied to numbers, spans and decimals. The first byte
// picks the culture, the rest is the text. A malformed format may throw FormatError; nothing else
// may go wrong, and nothing may take long.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/core/date_time.h"
#include "platform/core/decimal.h"
#include "platform/core/text_format.h"

namespace {

template <class Action>
void Formatting(Action&& action) {
  try {
    (void)action();
  } catch (const platform::FormatError&) {
    // a format the value does not take
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kCultures[] = {"", "en-US", "ru-RU", "de-DE"};
  const platform::CultureInfo culture = *platform::CultureInfo::Get(kCultures[data[0] % 4]);
  const std::string_view text = ascendo::fuzz::AsText(data + 1, size - 1);

  (void)platform::ParseDouble(text, culture);
  (void)platform::ParseFloat(text, culture);
  (void)platform::ParseInt(text, culture);
  (void)platform::ParseInt64(text, culture);
  (void)platform::Decimal::Parse(text, culture);
  (void)platform::DateTime::ParseIso(text);
  (void)platform::TimeSpan::Parse(text);
  (void)platform::ToUpper(text);

  const platform::DateTime date(2024, 5, 1, 13, 4, 5, 678, platform::DateTimeKind::Utc);
  const platform::TimeSpan span = platform::TimeSpan::FromSeconds(93784.5);
  const platform::Decimal price = *platform::Decimal::Parse("-1234.565");
  Formatting([&] { return platform::FormatNumber(-1234567, text, culture); });
  Formatting([&] { return platform::FormatNumber(static_cast<std::uint64_t>(-1), text, culture); });
  Formatting([&] { return platform::FormatNumber(0.1f, text, culture); });
  Formatting([&] { return platform::FormatNumber(-1234.5678e-3, text, culture); });
  Formatting([&] { return platform::FormatNumber(1e300, text, culture); });
  Formatting([&] { return platform::FormatValue(price, text, culture); });
  Formatting([&] { return platform::FormatTimeSpan(span, text); });
  Formatting([&] { return platform::Format(culture, text, 42, -2.5, "word", date, span, price, true, 'c'); });
  return 0;
}
