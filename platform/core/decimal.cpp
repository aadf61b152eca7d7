#include "platform/core/decimal.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

constexpr std::int64_t kMaxMicros = std::numeric_limits<std::int64_t>::max();

std::int64_t Pow10(int n) {
  std::int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// magnitude / divisor, rounded to the nearest whole number; a tie goes by `mode`.
unsigned __int128 DivideRounded(unsigned __int128 magnitude, unsigned __int128 divisor, MidpointRounding mode) {
  const unsigned __int128 q = magnitude / divisor, r = magnitude % divisor;
  const unsigned __int128 twice = r * 2;
  const bool up = twice > divisor || (twice == divisor && (mode == MidpointRounding::AwayFromZero || (q & 1) != 0));
  return up ? q + 1 : q;
}

// The signed count of millionths for a magnitude, or nullopt outside the range.
std::optional<std::int64_t> Signed(unsigned __int128 magnitude, bool negative) {
  if (magnitude > static_cast<unsigned __int128>(kMaxMicros)) return std::nullopt;
  const auto m = static_cast<std::int64_t>(magnitude);
  return negative ? -m : m;
}

std::int64_t SignedOrThrow(unsigned __int128 magnitude, bool negative) {
  const std::optional<std::int64_t> micros = Signed(magnitude, negative);
  if (!micros) throw std::overflow_error("Decimal overflowed");
  return *micros;
}

// Decimal digits (no leading zero) with the point after the first `whole` of them (fewer than
// none or more than all is fine), rounded half to even to millionths. Nullopt beyond the range.
std::optional<std::int64_t> MicrosOfDigits(std::string_view digits, long whole, bool negative) {
  if (digits.empty()) return 0;
  // 20 digits of millionths already exceed 2^63, so a longer count is out of range.
  if (whole > 20) return std::nullopt;
  const long keep = whole + Decimal::Decimals;
  unsigned __int128 magnitude = 0;
  for (long i = 0; i < keep; ++i) {
    magnitude = magnitude * 10 + (i < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(i)] - '0' : 0);
  }
  if (keep >= 0 && keep < static_cast<long>(digits.size())) {
    const int first = digits[static_cast<std::size_t>(keep)] - '0';
    const bool sticky = digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string_view::npos;
    if (first > 5 || (first == 5 && (sticky || (magnitude & 1) != 0))) ++magnitude;
  }
  return Signed(magnitude, negative);
}

template <typename T>
std::int64_t FromFloating(T value, int significant) {
  if (!std::isfinite(value)) throw std::overflow_error("Decimal from NaN or infinity");
  if (value == 0) return 0;
  char buf[64];
  // "d.ddde±XX": the digits, then the exponent of the first.
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
  const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = text.find('e');
  std::string digits;
  for (char ch : text.substr(0, e)) {
    if (ch != '.') digits += ch;
  }
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  const std::optional<std::int64_t> micros = MicrosOfDigits(digits, exponent + 1L, value < 0);
  if (!micros) throw std::overflow_error("value too large for Decimal");
  return *micros;
}

}  // namespace

Decimal::Decimal(float value) : micros_(FromFloating(value, 7)) {}
Decimal::Decimal(double value) : micros_(FromFloating(value, 15)) {}

Decimal Decimal::FromScaled(std::int64_t units, int scale) {
  if (scale < 0 || scale > 18) throw std::out_of_range("Decimal scale outside 0..18");
  const bool negative = units < 0;
  const unsigned __int128 magnitude =
      negative ? 0 - static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
  if (scale <= Decimals) return Decimal(Raw{}, SignedOrThrow(magnitude * Pow10(Decimals - scale), negative));
  return Decimal(Raw{}, SignedOrThrow(DivideRounded(magnitude, Pow10(scale - Decimals), MidpointRounding::ToEven),
                                      negative));
}

Decimal Decimal::FromMicros(std::int64_t micros) {
  if (micros == std::numeric_limits<std::int64_t>::min()) throw std::overflow_error("Decimal overflowed");
  return Decimal(Raw{}, micros);
}

std::optional<Decimal> Decimal::Parse(std::string_view s, const CultureInfo& c) {
  auto blank = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  auto eat = [&](std::string_view prefix) {
    if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
  };
  const bool negative = eat(c.negativeSign);
  if (!negative) eat(c.positiveSign);
  const bool spaceGroups = c.groupSeparator == "\u00A0" || c.groupSeparator == "\u202F";

  std::string digits;  // without leading zeros
  long whole = 0;
  bool anyDigit = false, point = false;
  while (!s.empty()) {
    const char ch = s.front();
    if (ch >= '0' && ch <= '9') {
      s.remove_prefix(1);
      anyDigit = true;
      if (!digits.empty() || ch != '0') {
        digits += ch;
        if (!point) ++whole;
      } else if (point) {
        --whole;  // a zero between the point and the first digit
      }
    } else if (!point && eat(c.decimalSeparator)) {
      point = true;
    } else if (!point && anyDigit && (eat(c.groupSeparator) || (spaceGroups && eat(" ")))) {
      // thousands separators are allowed in the whole part
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  const std::optional<std::int64_t> micros = MicrosOfDigits(digits, whole, negative);
  if (!micros) return std::nullopt;
  return Decimal(Raw{}, *micros);
}

Decimal Decimal::Round(int digits, MidpointRounding mode) const {
  if (digits < 0 || digits > Decimals) throw std::out_of_range("Decimal rounding digits outside 0..6");
  const std::int64_t step = Pow10(Decimals - digits);
  const bool negative = micros_ < 0;
  const unsigned __int128 magnitude = negative ? -micros_ : micros_;
  return Decimal(Raw{}, SignedOrThrow(DivideRounded(magnitude, step, mode) * step, negative));
}

double Decimal::ToDouble() const {
  const std::string text = ToString();
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

std::string Decimal::ToString(std::string_view format, const CultureInfo& culture) const {
  std::string digits = std::to_string(micros_ < 0 ? -micros_ : micros_);
  if (format.empty() || format == "G" || format == "g") {
    if (digits.size() <= Decimals) digits.insert(0, Decimals + 1 - digits.size(), '0');
    const std::size_t whole = digits.size() - Decimals;
    std::string out = micros_ < 0 ? culture.negativeSign : "";
    out.append(digits, 0, whole);
    const std::size_t last = digits.find_last_not_of('0');
    if (last != std::string::npos && last >= whole) {
      out += culture.decimalSeparator;
      out.append(digits, whole, last + 1 - whole);
    }
    return out;
  }
  NumberDigits n;
  n.negative = micros_ < 0;
  if (micros_ != 0) {
    n.exponent = static_cast<int>(digits.size()) - Decimals;
    while (digits.back() == '0') digits.pop_back();
    n.digits = std::move(digits);
  }
  return FormatNumberDigits(std::move(n), NumberKind::Decimal, format, culture);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  std::int64_t sum;
  if (__builtin_add_overflow(a.micros_, b.micros_, &sum)) throw std::overflow_error("Decimal overflowed");
  return Decimal::FromMicros(sum);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  // Both below 2^63, so the product of the magnitudes fits 126 bits.
  const bool negative = (a.micros_ < 0) != (b.micros_ < 0);
  const unsigned __int128 x = a.micros_ < 0 ? -a.micros_ : a.micros_;
  const unsigned __int128 y = b.micros_ < 0 ? -b.micros_ : b.micros_;
  return Decimal(Decimal::Raw{},
                 SignedOrThrow(DivideRounded(x * y, Decimal::MicrosPerUnit, MidpointRounding::ToEven), negative));
}

std::string FormatValue(const Decimal& value, std::string_view format, const CultureInfo& culture) {
  return value.ToString(format, culture);
}

}  // namespace platform
