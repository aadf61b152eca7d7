#pragma once

// Exact decimal numbers for money: a 96-bit magnitude with a power-of-ten scale of 0..28, so
// 4.99 is exactly 4.99. The scale is kept through arithmetic (1.10 + 2.2 = 3.30).

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text_format.h"

namespace platform {

enum class MidpointRounding { ToEven, AwayFromZero };

class Decimal {
 public:
  static constexpr int MaxScale = 28;

  constexpr Decimal() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  constexpr Decimal(T value)  // NOLINT: whole numbers convert without loss
      : magnitude_(value < 0 ? 0 - static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value)),
        negative_(value < 0) {}
  // Rounded to 7 significant digits, the way a float is read as a decimal; trailing zeros dropped.
  // Throws std::overflow_error beyond the range and for NaN or infinity.
  explicit Decimal(float value);
  // Rounded to 15 significant digits.
  explicit Decimal(double value);
  // units x 10^-scale, e.g. (499, 2) is 4.99. Throws std::out_of_range for a scale outside 0..28.
  static Decimal FromScaled(std::int64_t units, int scale);
  static Decimal MaxValue();
  static Decimal MinValue();

  // "[-]digits[.digits]" in the culture, with group separators in the whole part and blanks around.
  // Digits past the 28th decimal, or beyond what 96 bits hold, are rounded to even; nullopt when the
  // whole part does not fit or the text is malformed.
  static std::optional<Decimal> Parse(std::string_view text, const CultureInfo& culture = CultureInfo::Invariant());

  int Scale() const { return scale_; }
  bool IsNegative() const { return negative_; }
  bool IsZero() const { return magnitude_ == 0; }
  // True when there is no fractional part, whatever the scale (2.00 is whole).
  bool IsWhole() const;

  // To `digits` decimals (0..28); values that already have fewer are left as they are.
  Decimal Round(int digits = 0, MidpointRounding mode = MidpointRounding::ToEven) const;
  Decimal Truncate() const;
  Decimal Floor() const;
  Decimal Ceiling() const;

  // Exact millionths (4.99 -> 4990000); finer digits round to even. Throws std::overflow_error
  // beyond the 64-bit range.
  std::int64_t ToMicros() const;
  // The whole part, truncated toward zero. Throws std::overflow_error beyond the 64-bit range.
  std::int64_t ToInt64() const;
  double ToDouble() const;
  float ToFloat() const;

  // Without a format (or with "G") every digit of the scale ("4.990"); otherwise the standard and
  // custom number forms ("N2", "F2", "N0", "0.00", ...), rounding half away from zero.
  std::string ToString(std::string_view format = {}, const CultureInfo& culture = CultureInfo::Invariant()) const;

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  // Throws std::overflow_error when the product does not fit even at scale 0.
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

  // By value: 1.0 equals 1.00.
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

 private:
  Decimal(unsigned __int128 magnitude, int scale, bool negative)
      : magnitude_(magnitude), scale_(scale), negative_(negative && magnitude != 0) {}
  friend struct DecimalAccess;

  unsigned __int128 magnitude_ = 0;  // below 2^96
  int scale_ = 0;
  bool negative_ = false;
};

inline Decimal Round(const Decimal& d, int digits = 0, MidpointRounding mode = MidpointRounding::ToEven) {
  return d.Round(digits, mode);
}

// Lets Format take decimals: Format("{0:N2}", price).
std::string FormatValue(const Decimal& value, std::string_view format, const CultureInfo& culture);

}  // namespace platform
