#include "platform/core/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace platform {

using u128 = unsigned __int128;

namespace {

constexpr u128 kMaxMagnitude = (u128{1} << 96) - 1;

// 256-bit unsigned scratch for products and aligned sums.
struct Wide {
  std::uint64_t w[4] = {0, 0, 0, 0};

  static Wide From(u128 v) {
    Wide r;
    r.w[0] = static_cast<std::uint64_t>(v);
    r.w[1] = static_cast<std::uint64_t>(v >> 64);
    return r;
  }
  static Wide Product(u128 a, u128 b) {
    std::uint64_t x[2] = {static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(a >> 64)};
    std::uint64_t y[2] = {static_cast<std::uint64_t>(b), static_cast<std::uint64_t>(b >> 64)};
    Wide r;
    for (int i = 0; i < 2; ++i) {
      u128 carry = 0;
      for (int j = 0; j < 2; ++j) {
        u128 p = u128{x[i]} * y[j] + r.w[i + j] + carry;
        r.w[i + j] = static_cast<std::uint64_t>(p);
        carry = p >> 64;
      }
      r.w[i + 2] = static_cast<std::uint64_t>(carry);
    }
    return r;
  }
  bool Fits() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
  u128 Low() const { return u128{w[1]} << 64 | w[0]; }
  bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
  void MulSmall(std::uint64_t m) {
    u128 carry = 0;
    for (std::uint64_t& limb : w) {
      u128 p = u128{limb} * m + carry;
      limb = static_cast<std::uint64_t>(p);
      carry = p >> 64;
    }
  }
  void MulPow10(int n) {
    for (; n >= 19; n -= 19) MulSmall(10'000'000'000'000'000'000ull);
    std::uint64_t p = 1;
    for (; n > 0; --n) p *= 10;
    MulSmall(p);
  }
  std::uint32_t DivSmall(std::uint32_t d) {
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
      u128 cur = rem << 64 | w[i];
      w[i] = static_cast<std::uint64_t>(cur / d);
      rem = cur % d;
    }
    return static_cast<std::uint32_t>(rem);
  }
  void AddOne() {
    for (std::uint64_t& limb : w) {
      if (++limb != 0) break;
    }
  }
  void Add(const Wide& o) {
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
      u128 s = u128{w[i]} + o.w[i] + carry;
      w[i] = static_cast<std::uint64_t>(s);
      carry = s >> 64;
    }
  }
  // Requires *this >= o.
  void Sub(const Wide& o) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint64_t a = w[i], b = o.w[i];
      std::uint64_t d = a - b - borrow;
      borrow = (a < b || (a == b && borrow)) ? 1 : 0;
      w[i] = d;
    }
  }
  int Compare(const Wide& o) const {
    for (int i = 3; i >= 0; --i) {
      if (w[i] != o.w[i]) return w[i] < o.w[i] ? -1 : 1;
    }
    return 0;
  }
};

u128 Pow10(int n) {
  u128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Drops digits until the magnitude fits 96 bits at a scale of at most 28, rounding half to even.
void Fit(Wide& m, int& scale) {
  for (;;) {
    if (m.Fits() && scale <= Decimal::MaxScale) return;
    bool dropped = false, sticky = false;
    std::uint32_t last = 0;
    while (!(m.Fits() && scale <= Decimal::MaxScale)) {
      if (scale == 0) throw std::overflow_error("Decimal overflowed");
      sticky = sticky || last != 0;
      last = m.DivSmall(10);
      --scale;
      dropped = true;
    }
    if (dropped && (last > 5 || (last == 5 && (sticky || (m.w[0] & 1))))) m.AddOne();
  }
}

// Rounds magnitude to `scale - drop` decimals.
u128 DropDigits(u128 magnitude, int drop, MidpointRounding mode, bool negative, int direction) {
  // direction: 0 rounds to nearest by mode, -1 toward negative infinity, +1 toward positive, 2 truncates.
  u128 divisor = Pow10(drop);
  u128 q = magnitude / divisor, r = magnitude % divisor;
  if (r == 0) return q;
  bool up;
  if (direction == 2) {
    up = false;
  } else if (direction == -1) {
    up = negative;
  } else if (direction == 1) {
    up = !negative;
  } else {
    u128 twice = r * 2;
    if (twice != divisor) {
      up = twice > divisor;
    } else {
      up = mode == MidpointRounding::AwayFromZero || (q & 1) != 0;
    }
  }
  return up ? q + 1 : q;
}

std::string MagnitudeDigits(u128 v) {
  if (v == 0) return "0";
  std::string s;
  while (v > 0) {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return s;
}

}  // namespace

struct DecimalAccess {
  static Decimal Make(u128 magnitude, int scale, bool negative) { return Decimal(magnitude, scale, negative); }
  static Decimal FromWide(Wide m, int scale, bool negative) {
    Fit(m, scale);
    return Decimal(m.Low(), scale, negative);
  }
  static Decimal FromDigits(const char* text, bool negative) {
    // text: to_chars scientific, "d.ddde±XX".
    u128 magnitude = 0;
    int digits = 0;
    const char* p = text;
    for (; *p && *p != 'e'; ++p) {
      if (*p >= '0' && *p <= '9') {
        magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
        ++digits;
      }
    }
    int exp = 0;
    if (*p == 'e') std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), p + std::char_traits<char>::length(p), exp);
    // value = magnitude x 10^(exp - digits + 1)
    int scale = digits - 1 - exp;
    while (scale > 0 && magnitude % 10 == 0) {
      magnitude /= 10;
      --scale;
    }
    Wide m = Wide::From(magnitude);
    if (scale < 0) {
      if (-scale > 29) throw std::overflow_error("value too large for Decimal");
      m.MulPow10(-scale);
      scale = 0;
      if (!m.Fits()) throw std::overflow_error("value too large for Decimal");
    }
    Fit(m, scale);
    if (m.IsZero()) return Decimal();  // below the smallest step: a plain zero
    return Decimal(m.Low(), scale, negative);
  }
};

namespace {

template <typename T>
Decimal FromFloating(T value, int significant) {
  if (!std::isfinite(value)) throw std::overflow_error("Decimal from NaN or infinity");
  if (value == 0) return Decimal();
  char buf[64];
  std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, significant - 1);
  *r.ptr = '\0';
  return DecimalAccess::FromDigits(buf, value < 0);
}

}  // namespace

Decimal::Decimal(float value) : Decimal(FromFloating(value, 7)) {}
Decimal::Decimal(double value) : Decimal(FromFloating(value, 15)) {}

Decimal Decimal::FromScaled(std::int64_t units, int scale) {
  if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal scale outside 0..28");
  bool negative = units < 0;
  u128 magnitude = negative ? 0 - static_cast<u128>(units) : static_cast<u128>(units);
  return Decimal(magnitude, scale, negative);
}

Decimal Decimal::MaxValue() { return Decimal(kMaxMagnitude, 0, false); }
Decimal Decimal::MinValue() { return Decimal(kMaxMagnitude, 0, true); }

std::optional<Decimal> Decimal::Parse(std::string_view s, const CultureInfo& c) {
  auto blank = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  auto eat = [&](std::string_view prefix) {
    if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
  };
  bool negative = eat(c.negativeSign);
  if (!negative) eat(c.positiveSign);
  bool spaceGroups = c.groupSeparator == "\u00A0" || c.groupSeparator == "\u202F";

  Wide m;
  int scale = 0;
  bool anyDigit = false, point = false, full = false, sticky = false;
  int firstDropped = -1;
  while (!s.empty()) {
    char ch = s.front();
    if (ch >= '0' && ch <= '9') {
      s.remove_prefix(1);
      anyDigit = true;
      int d = ch - '0';
      if (!full) {
        Wide next = m;
        next.MulSmall(10);
        next.Add(Wide::From(static_cast<u128>(d)));
        if (next.Fits() && (!point || scale < MaxScale)) {
          m = next;
          if (point) ++scale;
          continue;
        }
        if (!point) return std::nullopt;  // the whole part alone is too large
        full = true;
      }
      if (!point) return std::nullopt;
      if (firstDropped < 0) {
        firstDropped = d;
      } else {
        sticky = sticky || d != 0;
      }
    } else if (!point && eat(c.decimalSeparator)) {
      point = true;
    } else if (!point && anyDigit && (eat(c.groupSeparator) || (spaceGroups && eat(" ")))) {
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (firstDropped > 5 || (firstDropped == 5 && (sticky || (m.w[0] & 1)))) {
    m.AddOne();
    if (!m.Fits()) {
      if (scale == 0) return std::nullopt;
      Fit(m, scale);
    }
  }
  return DecimalAccess::Make(m.Low(), scale, negative);
}

bool Decimal::IsWhole() const { return magnitude_ % Pow10(scale_) == 0; }

Decimal Decimal::Round(int digits, MidpointRounding mode) const {
  if (digits < 0 || digits > MaxScale) throw std::out_of_range("Decimal rounding digits outside 0..28");
  if (scale_ <= digits) return *this;
  return Decimal(DropDigits(magnitude_, scale_ - digits, mode, negative_, 0), digits, negative_);
}

Decimal Decimal::Truncate() const {
  return Decimal(DropDigits(magnitude_, scale_, MidpointRounding::ToEven, negative_, 2), 0, negative_);
}
Decimal Decimal::Floor() const {
  return Decimal(DropDigits(magnitude_, scale_, MidpointRounding::ToEven, negative_, -1), 0, negative_);
}
Decimal Decimal::Ceiling() const {
  return Decimal(DropDigits(magnitude_, scale_, MidpointRounding::ToEven, negative_, 1), 0, negative_);
}

std::int64_t Decimal::ToMicros() const {
  u128 micros = scale_ <= 6 ? magnitude_ * Pow10(6 - scale_)
                            : DropDigits(magnitude_, scale_ - 6, MidpointRounding::ToEven, negative_, 0);
  u128 limit = negative_ ? u128{1} << 63 : (u128{1} << 63) - 1;
  if (micros > limit) throw std::overflow_error("Decimal too large for micros");
  return negative_ ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(micros)) : static_cast<std::int64_t>(micros);
}

std::int64_t Decimal::ToInt64() const {
  u128 whole = magnitude_ / Pow10(scale_);
  u128 limit = negative_ ? u128{1} << 63 : (u128{1} << 63) - 1;
  if (whole > limit) throw std::overflow_error("Decimal too large for a 64-bit integer");
  return negative_ ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(whole)) : static_cast<std::int64_t>(whole);
}

double Decimal::ToDouble() const {
  std::string text = ToString();
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

float Decimal::ToFloat() const {
  std::string text = ToString();
  float v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

std::string Decimal::ToString(std::string_view format, const CultureInfo& culture) const {
  std::string digits = MagnitudeDigits(magnitude_);
  if (format.empty() || format == "G" || format == "g") {
    if (static_cast<int>(digits.size()) <= scale_) digits.insert(0, static_cast<std::size_t>(scale_) + 1 - digits.size(), '0');
    std::string out = negative_ ? culture.negativeSign : "";
    std::size_t whole = digits.size() - static_cast<std::size_t>(scale_);
    out.append(digits, 0, whole);
    if (scale_ > 0) {
      out += culture.decimalSeparator;
      out.append(digits, whole, std::string::npos);
    }
    return out;
  }
  NumberDigits n;
  n.negative = negative_;
  if (magnitude_ != 0) {
    n.exponent = static_cast<int>(digits.size()) - scale_;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    n.digits = std::move(digits);
  }
  return FormatNumberDigits(std::move(n), NumberKind::Decimal, format, culture);
}

Decimal Decimal::operator-() const { return Decimal(magnitude_, scale_, !negative_); }

namespace {

// Both magnitudes at the larger scale.
void Align(const Decimal& a, const Decimal& b, u128 am, u128 bm, Wide* x, Wide* y, int* scale) {
  *scale = std::max(a.Scale(), b.Scale());
  *x = Wide::From(am);
  *y = Wide::From(bm);
  x->MulPow10(*scale - a.Scale());
  y->MulPow10(*scale - b.Scale());
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
  Wide x, y;
  int scale;
  Align(a, b, a.magnitude_, b.magnitude_, &x, &y, &scale);
  if (a.negative_ == b.negative_) {
    x.Add(y);
    return DecimalAccess::FromWide(x, scale, a.negative_);
  }
  if (x.Compare(y) >= 0) {
    x.Sub(y);
    return DecimalAccess::FromWide(x, scale, a.negative_);
  }
  y.Sub(x);
  return DecimalAccess::FromWide(y, scale, b.negative_);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  return DecimalAccess::FromWide(Wide::Product(a.magnitude_, b.magnitude_), a.scale_ + b.scale_,
                                 a.negative_ != b.negative_);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  if (a.negative_ != b.negative_) return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  Wide x, y;
  int scale;
  Align(a, b, a.magnitude_, b.magnitude_, &x, &y, &scale);
  int c = x.Compare(y);
  if (a.negative_) c = -c;
  return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

std::string FormatValue(const Decimal& value, std::string_view format, const CultureInfo& culture) {
  return value.ToString(format, culture);
}

}  // namespace platform
