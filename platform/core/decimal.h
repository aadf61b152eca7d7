#pragma once

// Exact decimal numbers for money: a 64-bit count of millionths, so 4.99 is exactly 4.99 and
// sums of prices never drift. The range is +-9,223,372,036,854.775807; anything that would leave
// it throws std::overflow_error rather than wrap.

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/text_format.h"

namespace platform {

enum class MidpointRounding { ToEven, AwayFromZero };

class Decimal {
 public:
  static constexpr int Decimals = 6;
  static constexpr std::int64_t MicrosPerUnit = 1'000'000;

  constexpr Decimal() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  constexpr Decimal(T value)  // NOLINT: whole numbers convert without loss
      : micros_(WholeToMicros(value)) {}
  // Rounded to 7 significant digits, the way a float is read as a decimal, then to millionths
  // (half to even). Throws std::overflow_error beyond the range and for NaN or infinity.
  explicit Decimal(float value);
  // Rounded to 15 significant digits, then to millionths.
  explicit Decimal(double value);
  // units x 10^-scale, e.g. (499, 2) is 4.99; digits past the sixth decimal round to even.
  // Throws std::out_of_range for a scale outside 0..18, std::overflow_error beyond the range.
  static Decimal FromScaled(std::int64_t units, int scale);
  // Throws std::overflow_error for INT64_MIN, the one count without a positive counterpart.
  static Decimal FromMicros(std::int64_t micros);
  static constexpr Decimal MaxValue() { return Decimal(Raw{}, std::numeric_limits<std::int64_t>::max()); }
  static constexpr Decimal MinValue() { return Decimal(Raw{}, -std::numeric_limits<std::int64_t>::max()); }

  // "[-]digits[.digits]" in the culture, with group separators in the whole part and blanks around.
  // Digits past the sixth decimal are rounded to even; nullopt when the value does not fit or the
  // text is malformed.
  static std::optional<Decimal> Parse(std::string_view text, const CultureInfo& culture = CultureInfo::Invariant());

  bool IsNegative() const { return micros_ < 0; }
  bool IsZero() const { return micros_ == 0; }
  // True when there is no fractional part.
  bool IsWhole() const { return micros_ % MicrosPerUnit == 0; }

  // To `digits` decimals (0..6). Throws std::out_of_range for other digit counts and
  // std::overflow_error when rounding up leaves the range.
  Decimal Round(int digits = 0, MidpointRounding mode = MidpointRounding::ToEven) const;

  // Exact millionths (4.99 -> 4990000).
  constexpr std::int64_t ToMicros() const { return micros_; }
  // The whole part, truncated toward zero.
  constexpr std::int64_t ToInt64() const { return micros_ / MicrosPerUnit; }
  // The double nearest to the exact value.
  double ToDouble() const;

  // Without a format (or with "G") the shortest exact text ("4.99", "5", "-0.005"); otherwise the
  // number forms of FormatNumber ("N2", "F2", "N0", "0.00", ...), rounding half away from zero.
  std::string ToString(std::string_view format = {}, const CultureInfo& culture = CultureInfo::Invariant()) const;

  Decimal operator-() const { return Decimal(Raw{}, -micros_); }
  // Throw std::overflow_error when the result leaves the range; a product is rounded to
  // millionths, half to even.
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

  friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

 private:
  struct Raw {};
  constexpr Decimal(Raw, std::int64_t micros) : micros_(micros) {}

  template <typename T>
  static constexpr std::int64_t WholeToMicros(T value) {
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / MicrosPerUnit;
    if constexpr (std::is_signed_v<T>) {
      if (static_cast<std::int64_t>(value) < -limit) throw std::overflow_error("value too large for Decimal");
    }
    if (value > 0 && static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(limit)) {
      throw std::overflow_error("value too large for Decimal");
    }
    return static_cast<std::int64_t>(value) * MicrosPerUnit;
  }

  std::int64_t micros_ = 0;  // never INT64_MIN, so negation cannot overflow
};

inline Decimal Round(const Decimal& d, int digits = 0, MidpointRounding mode = MidpointRounding::ToEven) {
  return d.Round(digits, mode);
}

// Lets Format take decimals: Format("{0:N2}", price).
std::string FormatValue(const Decimal& value, std::string_view format, const CultureInfo& culture);

}  // namespace platform
