#include "platform/core/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

// ---- Cultures ----

namespace {

CultureInfo MakeInvariant() { return CultureInfo{}; }

CultureInfo MakeEnUs() {
  CultureInfo c;
  c.name = "en-US";
  c.percentPositivePattern = 1;
  c.percentNegativePattern = 1;
  return c;
}

CultureInfo MakeRuRu() {
  CultureInfo c;
  c.name = "ru-RU";
  c.decimalSeparator = ",";
  c.groupSeparator = "\u00A0";  // no-break space
  return c;
}

CultureInfo MakeDeDe() {
  CultureInfo c;
  c.name = "de-DE";
  c.decimalSeparator = ",";
  c.groupSeparator = ".";
  return c;
}

CultureInfo& CurrentSlot() {
  static CultureInfo current = MakeInvariant();
  return current;
}

}  // namespace

const CultureInfo& CultureInfo::Invariant() {
  static const CultureInfo invariant = MakeInvariant();
  return invariant;
}

const CultureInfo& CultureInfo::Current() { return CurrentSlot(); }

void CultureInfo::SetCurrent(const CultureInfo& culture) { CurrentSlot() = culture; }

std::optional<CultureInfo> CultureInfo::Get(std::string_view name) {
  if (name.empty()) return MakeInvariant();
  if (name == "en-US") return MakeEnUs();
  if (name == "ru-RU") return MakeRuRu();
  if (name == "de-DE") return MakeDeDe();
  return std::nullopt;
}

ScopedCulture::ScopedCulture(const CultureInfo& culture) : previous_(CultureInfo::Current()) {
  CultureInfo::SetCurrent(culture);
}

ScopedCulture::ScopedCulture(std::string_view name) : previous_(CultureInfo::Current()) {
  std::optional<CultureInfo> culture = CultureInfo::Get(name);
  if (!culture) throw std::invalid_argument("no culture preset named " + std::string(name));
  CultureInfo::SetCurrent(*culture);
}

ScopedCulture::~ScopedCulture() { CultureInfo::SetCurrent(previous_); }

// ---- Number digits ----

namespace {

constexpr int kFloatPrecision = 7;
constexpr int kDoublePrecision = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void StripTrailingZeros(NumberDigits& n) {
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  if (n.digits.empty()) n.exponent = 0;
}

// Reads the digits of to_chars' scientific text ("d.ddde+XX").
NumberDigits FromScientific(const char* begin, const char* end, bool negative) {
  NumberDigits n;
  n.negative = negative;
  const char* p = begin;
  for (; p < end && *p != 'e'; ++p) {
    if (IsDigit(*p)) n.digits += *p;
  }
  int exp = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp);
  std::size_t lead = n.digits.find_first_not_of('0');
  if (lead == std::string::npos) return NumberDigits{negative, "", 0};
  n.digits.erase(0, lead);
  n.exponent = exp + 1;
  StripTrailingZeros(n);
  return n;
}

// precision 0: the shortest digits that read back to the same value.
template <typename T>
NumberDigits DigitsOf(T value, int precision) {
  bool negative = std::signbit(value) && value != 0;
  T magnitude = std::fabs(value);
  char buf[64];
  std::to_chars_result r = precision > 0
                               ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision - 1)
                               : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  return FromScientific(buf, r.ptr, negative);
}

NumberDigits DigitsOfInteger(bool negative, std::uint64_t magnitude) {
  NumberDigits n;
  n.negative = negative && magnitude != 0;
  if (magnitude == 0) return n;
  n.digits = std::to_string(magnitude);
  n.exponent = static_cast<int>(n.digits.size());
  StripTrailingZeros(n);
  return n;
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundDigits(NumberDigits& n, int keep) {
  if (n.digits.empty()) return;
  if (keep < 0) {
    n.digits.clear();
    n.exponent = 0;
    return;
  }
  if (keep >= static_cast<int>(n.digits.size())) return;
  bool up = n.digits[static_cast<std::size_t>(keep)] >= '5';
  n.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && n.digits[static_cast<std::size_t>(i)] == '9') --i;
    if (i < 0) {
      n.digits = "1";
      ++n.exponent;
    } else {
      ++n.digits[static_cast<std::size_t>(i)];
      n.digits.resize(static_cast<std::size_t>(i) + 1);
    }
  }
  StripTrailingZeros(n);
}

bool IsZero(const NumberDigits& n) { return n.digits.empty(); }

std::string WholeDigits(const NumberDigits& n) {
  if (n.exponent <= 0) return "0";
  std::string s;
  s.reserve(static_cast<std::size_t>(n.exponent));
  for (int i = 0; i < n.exponent; ++i) s += i < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(i)] : '0';
  return s;
}

std::string FractionDigits(const NumberDigits& n, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    int index = n.exponent + i;
    s += index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(index)] : '0';
  }
  return s;
}

std::string Grouped(const std::string& whole, const std::string& separator) {
  std::string out;
  std::size_t n = whole.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += whole[i];
    std::size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += separator;
  }
  return out;
}

std::string Fixed(NumberDigits n, int decimals, bool group, const CultureInfo& c) {
  RoundDigits(n, n.exponent + decimals);
  std::string out;
  if (n.negative && !IsZero(n)) out += c.negativeSign;
  std::string whole = WholeDigits(n);
  out += group ? Grouped(whole, c.groupSeparator) : whole;
  if (decimals > 0) {
    out += c.decimalSeparator;
    out += FractionDigits(n, decimals);
  }
  return out;
}

// The default text: plain unless the exponent is beyond `threshold` digits or below 1e-4, then
// "d.dddE+XX".
std::string General(const NumberDigits& n, int threshold, const CultureInfo& c) {
  if (IsZero(n)) return "0";
  std::string out;
  if (n.negative) out += c.negativeSign;
  if (n.exponent > threshold || n.exponent < -3) {
    out += n.digits[0];
    if (n.digits.size() > 1) {
      out += c.decimalSeparator;
      out.append(n.digits, 1, std::string::npos);
    }
    const int exp = n.exponent - 1;
    out += 'E';
    out += exp < 0 ? c.negativeSign : c.positiveSign;
    const std::string digits = std::to_string(exp < 0 ? -exp : exp);
    if (digits.size() < 2) out += '0';
    out += digits;
    return out;
  }
  out += WholeDigits(n);
  int fraction = static_cast<int>(n.digits.size()) - n.exponent;
  if (fraction > 0) {
    out += c.decimalSeparator;
    out += FractionDigits(n, fraction);
  }
  return out;
}

std::string Percent(NumberDigits n, int decimals, const CultureInfo& c) {
  if (!IsZero(n)) n.exponent += 2;
  bool negative = n.negative;
  n.negative = false;
  RoundDigits(n, n.exponent + decimals);
  std::string number = Fixed(n, decimals, true, c);
  if (negative && !IsZero(n)) {
    switch (c.percentNegativePattern) {
      case 1:
        return c.negativeSign + number + c.percentSymbol;
      case 2:
        return c.negativeSign + c.percentSymbol + number;
      default:
        return c.negativeSign + number + " " + c.percentSymbol;
    }
  }
  switch (c.percentPositivePattern) {
    case 1:
      return number + c.percentSymbol;
    case 2:
      return c.percentSymbol + number;
    case 3:
      return c.percentSymbol + " " + number;
    default:
      return number + " " + c.percentSymbol;
  }
}

struct StandardFormat {
  char letter = 'G';  // upper case
  int precision = -1;  // none given
};

// The largest digit count a standard form takes: more would only spend time and memory.
constexpr int kMaxPrecision = 99;

// A letter and up to nine digits is a standard form; anything else is custom. A digit count
// above kMaxPrecision throws FormatError.
std::optional<StandardFormat> ParseStandard(std::string_view f) {
  if (f.empty()) return StandardFormat{};
  char l = f[0];
  if (l >= 'a' && l <= 'z') l = static_cast<char>(l - 'a' + 'A');
  if (!(l >= 'A' && l <= 'Z')) return std::nullopt;
  if (f.size() > 10) return std::nullopt;
  int precision = -1;
  if (f.size() > 1) {
    precision = 0;
    for (char ch : f.substr(1)) {
      if (!IsDigit(ch)) return std::nullopt;
      precision = precision * 10 + (ch - '0');
    }
    if (precision > kMaxPrecision) {
      throw FormatError("format '" + std::string(f) + "': at most " + std::to_string(kMaxPrecision) + " digits");
    }
  }
  return StandardFormat{l, precision};
}

// ---- Custom numeric forms ----

struct CustomLayout {
  int wholePlaceholders = 0;
  int wholeZeros = 0;  // digits always shown before the point
  int fractionPlaceholders = 0;
  int fractionZeros = 0;  // digits always shown after the point
  bool group = false;
};

CustomLayout Measure(std::string_view f) {
  CustomLayout l;
  bool whole = true, pendingComma = false;
  int firstZero = -1;
  for (char ch : f) {
    if (ch == '0' || ch == '#') {
      if (whole) {
        if (pendingComma) l.group = true;
        pendingComma = false;
        if (ch == '0' && firstZero < 0) firstZero = l.wholePlaceholders;
        ++l.wholePlaceholders;
      } else {
        ++l.fractionPlaceholders;
        if (ch == '0') l.fractionZeros = l.fractionPlaceholders;
      }
    } else if (ch == '.') {
      whole = false;
    } else if (ch == ',' && whole && l.wholePlaceholders > 0) {
      pendingComma = true;  // groups only between placeholders
    }
  }
  if (firstZero >= 0) l.wholeZeros = l.wholePlaceholders - firstZero;
  return l;
}

std::string Custom(NumberDigits n, std::string_view format, const CultureInfo& c) {
  CustomLayout l = Measure(format);
  RoundDigits(n, n.exponent + l.fractionPlaceholders);

  std::string whole = n.exponent > 0 ? WholeDigits(n) : std::string();
  if (static_cast<int>(whole.size()) < l.wholeZeros) whole.insert(0, static_cast<std::size_t>(l.wholeZeros) - whole.size(), '0');
  std::string fraction = FractionDigits(n, l.fractionPlaceholders);
  while (static_cast<int>(fraction.size()) > l.fractionZeros && fraction.back() == '0') fraction.pop_back();

  std::string out;
  if (n.negative && !IsZero(n)) out += c.negativeSign;

  int wholeSize = static_cast<int>(whole.size());
  auto emitWholeDigit = [&](int fromRight) {
    out += whole[static_cast<std::size_t>(wholeSize - 1 - fromRight)];
    if (l.group && fromRight > 0 && fromRight % 3 == 0) out += c.groupSeparator;
  };
  int wholeSeen = 0, fractionSeen = 0;
  bool wholePart = true, wholeEmitted = false;
  auto emitWholeRest = [&]() {
    // Digits that had no placeholder of their own, when the form has none before the point.
    if (!wholeEmitted && l.wholePlaceholders == 0) {
      for (int p = wholeSize - 1; p >= 0; --p) emitWholeDigit(p);
    }
    wholeEmitted = true;
  };
  for (char ch : format) {
    switch (ch) {
      case '0':
      case '#':
        if (wholePart) {
          int fromRight = l.wholePlaceholders - 1 - wholeSeen;
          if (wholeSeen == 0) {
            for (int p = wholeSize - 1; p > fromRight; --p) emitWholeDigit(p);
          }
          if (fromRight < wholeSize) emitWholeDigit(fromRight);
          ++wholeSeen;
          wholeEmitted = true;
        } else {
          if (fractionSeen < static_cast<int>(fraction.size())) out += fraction[static_cast<std::size_t>(fractionSeen)];
          ++fractionSeen;
        }
        break;
      case '.':
        if (wholePart) {
          emitWholeRest();
          wholePart = false;
          if (!fraction.empty()) out += c.decimalSeparator;
        }
        break;
      case ',':
        break;
      default:
        out += ch;
        break;
    }
  }
  emitWholeRest();
  return out;
}

std::string Standard(NumberDigits n, NumberKind kind, StandardFormat f, const CultureInfo& c) {
  const int decimals = f.precision >= 0 ? f.precision : c.numberDecimalDigits;
  switch (f.letter) {
    case 'F':
      return Fixed(n, decimals, false, c);
    case 'N':
      return Fixed(n, decimals, true, c);
    case 'P':
      return Percent(n, decimals, c);
    case 'G': {
      if (f.precision >= 0) break;
      int threshold = kind == NumberKind::Float ? kFloatPrecision : kind == NumberKind::Double ? kDoublePrecision : 1 << 20;
      return General(n, threshold, c);
    }
    case 'D':
      if (kind != NumberKind::Integer) throw FormatError("format 'D' takes integers only");
      {
        std::string digits = WholeDigits(n);
        if (f.precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(f.precision) - digits.size(), '0');
        return (n.negative && !IsZero(n) ? c.negativeSign : std::string()) + digits;
      }
    default:
      break;
  }
  throw FormatError("unknown number format '" + std::string(1, f.letter) + "'");
}

}  // namespace

std::string FormatNumberDigits(NumberDigits number, NumberKind kind, std::string_view format, const CultureInfo& culture) {
  if (std::optional<StandardFormat> f = ParseStandard(format)) return Standard(std::move(number), kind, *f, culture);
  return Custom(std::move(number), format, culture);
}

std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view format, const CultureInfo& culture) {
  NumberDigits n = DigitsOfInteger(negative, magnitude);
  std::optional<StandardFormat> f = ParseStandard(format);
  if (!f) return Custom(std::move(n), format, culture);
  if (f->letter == 'G' && f->precision < 0) f->letter = 'D';  // whole number, never exponent
  return Standard(std::move(n), NumberKind::Integer, *f, culture);
}

namespace {

template <typename T>
std::string FormatFloating(T value, std::string_view format, const CultureInfo& c, NumberKind kind, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? c.negativeSign + "Infinity" : "Infinity";
  std::optional<StandardFormat> f = ParseStandard(format);
  if (f && f->letter == 'D') throw FormatError("integer format on a floating-point value");
  // The default text is the shortest that reads back; the other forms round from 7 or 15 digits.
  const bool shortest = f && f->letter == 'G';
  return FormatNumberDigits(DigitsOf(value, shortest ? 0 : precision), kind, format, c);
}

}  // namespace

std::string FormatNumber(float value, std::string_view format, const CultureInfo& culture) {
  return FormatFloating(value, format, culture, NumberKind::Float, kFloatPrecision);
}

std::string FormatNumber(double value, std::string_view format, const CultureInfo& culture) {
  return FormatFloating(value, format, culture, NumberKind::Double, kDoublePrecision);
}

// ---- Time spans ----

namespace {

void Pad(std::string& out, std::int64_t value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) out.append(static_cast<std::size_t>(width) - s.size(), '0');
  out += s;
}

}  // namespace

std::string FormatTimeSpan(TimeSpan value, std::string_view format) {
  if (format.empty() || format == "c") return value.ToString();
  std::int64_t ticks = value.Ticks();
  std::uint64_t t = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  const auto days = static_cast<std::int64_t>(t / TimeSpan::TicksPerDay);
  const auto hours = static_cast<std::int64_t>(t / TimeSpan::TicksPerHour % 24);
  const auto minutes = static_cast<std::int64_t>(t / TimeSpan::TicksPerMinute % 60);
  const auto seconds = static_cast<std::int64_t>(t / TimeSpan::TicksPerSecond % 60);
  if (format.size() == 1) throw FormatError("unknown time span format '" + std::string(format) + "'");

  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char ch = format[i];
    std::size_t end = i;
    while (end < format.size() && format[end] == ch) ++end;
    const int run = static_cast<int>(end - i);
    switch (ch) {
      case 'd':
        if (run > 8) throw FormatError("too many 'd' in time span format");
        Pad(out, days, run);
        i = end;
        break;
      case 'h':
      case 'm':
      case 's':
        if (run > 2) throw FormatError("too many '" + std::string(1, ch) + "' in time span format");
        Pad(out, ch == 'h' ? hours : ch == 'm' ? minutes : seconds, run);
        i = end;
        break;
      case '\\':
        if (i + 1 >= format.size()) throw FormatError("format ends in an escape");
        out += format[i + 1];
        i += 2;
        break;
      default:
        throw FormatError("time span formats need literals escaped: '" + std::string(1, ch) + "'");
    }
  }
  return out;
}

// ---- Composite formats ----

std::string FormatArg::ToText(std::string_view format, const CultureInfo& culture) const {
  switch (kind_) {
    case Kind::Bool:
      return FormatBool(int_ != 0);
    case Kind::Char:
      return std::string(1, static_cast<char>(int_));
    case Kind::Integer:
      return FormatInteger(negative_, int_, format, culture);
    case Kind::Float:
      return FormatNumber(static_cast<float>(double_), format, culture);
    case Kind::Double:
      return FormatNumber(double_, format, culture);
    case Kind::String:
      return std::string(text_);
    case Kind::TimeSpan:
      return FormatTimeSpan(TimeSpan(static_cast<std::int64_t>(int_)), format);
    case Kind::DateTime:
      if (!format.empty()) throw FormatError("dates take no format: '" + std::string(format) + "'");
      return date_.ToInvariantString();
    case Kind::Custom:
      return customFormat_(custom_, format, culture);
  }
  return {};
}

std::string FormatArgs(const CultureInfo& culture, std::string_view f, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(f.size() + 16 * args.size());
  std::size_t i = 0;
  auto fail = [&](const char* what) { throw FormatError(std::string(what) + " in format \"" + std::string(f) + "\""); };
  while (i < f.size()) {
    char ch = f[i];
    if (ch == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      fail("unmatched '}'");
    }
    if (ch != '{') {
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    std::size_t index = 0;
    if (i >= f.size() || !IsDigit(f[i])) fail("missing argument index");
    while (i < f.size() && IsDigit(f[i])) {
      index = index * 10 + static_cast<std::size_t>(f[i] - '0');
      if (index > 1'000'000) fail("argument index too large");
      ++i;
    }
    std::string itemFormat;
    if (i < f.size() && f[i] == ':') {
      ++i;
      for (;;) {
        if (i >= f.size()) fail("unterminated format item");
        if (f[i] == '}') {
          if (i + 1 < f.size() && f[i + 1] == '}') {
            itemFormat += '}';
            i += 2;
            continue;
          }
          break;
        }
        if (f[i] == '{') {
          if (i + 1 < f.size() && f[i + 1] == '{') {
            itemFormat += '{';
            i += 2;
            continue;
          }
          fail("unexpected '{' inside a format item");
        }
        itemFormat += f[i++];
      }
    }
    if (i >= f.size() || f[i] != '}') fail("unterminated format item");
    ++i;
    if (index >= args.size()) {
      throw FormatError("argument index " + std::to_string(index) + " with " + std::to_string(args.size()) +
                        " arguments in format \"" + std::string(f) + "\"");
    }
    out += args[index].ToText(itemFormat, culture);
  }
  return out;
}

// ---- Parsing ----

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool EatPrefix(std::string_view& s, std::string_view prefix) {
  if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Rewrites culture text as "[-]digits[.digits][e[-]digits]" for from_chars; false when malformed.
bool Normalise(std::string_view s, const CultureInfo& c, std::string* out, bool* negative, int* special) {
  s = TrimBlanks(s);
  *negative = false;
  *special = 0;
  if (EatPrefix(s, c.negativeSign)) {
    *negative = true;
  } else {
    EatPrefix(s, c.positiveSign);
  }
  if (EqualsIgnoringCase(s, "Infinity") || s == "\u221E") {
    *special = 1;
    return true;
  }
  if (EqualsIgnoringCase(s, "NaN")) {
    *special = 2;
    return true;
  }
  bool anyDigit = false, point = false;
  bool spaceGroups = c.groupSeparator == "\u00A0" || c.groupSeparator == "\u202F";
  std::string& n = *out;
  while (!s.empty()) {
    char ch = s.front();
    if (IsDigit(ch)) {
      n += ch;
      anyDigit = true;
      s.remove_prefix(1);
    } else if (!point && EatPrefix(s, c.decimalSeparator)) {
      n += '.';
      point = true;
    } else if (!point && anyDigit && (EatPrefix(s, c.groupSeparator) || (spaceGroups && EatPrefix(s, " ")))) {
      // thousands separators are allowed in the whole part
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
    s.remove_prefix(1);
    std::string exp = "e";
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
      if (s.front() == '-') exp += '-';
      s.remove_prefix(1);
    }
    bool expDigit = false;
    while (!s.empty() && IsDigit(s.front())) {
      exp += s.front();
      expDigit = true;
      s.remove_prefix(1);
    }
    if (!expDigit) return false;
    n += exp;
  }
  return s.empty();
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text, const CultureInfo& c) {
  std::string n;
  bool negative;
  int special;
  if (!Normalise(text, c, &n, &negative, &special)) return std::nullopt;
  if (special == 1) return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  if (special == 2) return std::numeric_limits<T>::quiet_NaN();
  T value{};
  std::from_chars_result r = std::from_chars(n.data(), n.data() + n.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the type's range: overflow reads as infinity, underflow as zero.
    std::size_t e = n.find('e');
    std::string_view mantissa = std::string_view(n).substr(0, e);
    // strtol saturates; the sum below is taken wide so that a saturated exponent cannot wrap.
    long exp = e == std::string::npos ? 0 : std::strtol(n.c_str() + e + 1, nullptr, 10);
    std::size_t pointAt = mantissa.find('.');
    std::size_t firstDigit = mantissa.find_first_not_of("0.");
    __int128 magnitude = static_cast<__int128>(pointAt == std::string_view::npos ? mantissa.size() : pointAt) -
                         static_cast<__int128>(firstDigit) + exp;
    value = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
  } else if (r.ec != std::errc() || r.ptr != n.data() + n.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text, const CultureInfo& c) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (EatPrefix(s, c.negativeSign)) {
    negative = true;
  } else {
    EatPrefix(s, c.positiveSign);
  }
  if (s.empty()) return std::nullopt;
  __int128 v = 0;
  for (char ch : s) {
    if (!IsDigit(ch)) return std::nullopt;
    v = v * 10 + (ch - '0');
    if (v > static_cast<__int128>(std::numeric_limits<T>::max()) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<T>::max() || v < std::numeric_limits<T>::min()) return std::nullopt;
  return static_cast<T>(v);
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text, const CultureInfo& culture) {
  return ParseFloating<double>(text, culture);
}
std::optional<float> ParseFloat(std::string_view text, const CultureInfo& culture) {
  return ParseFloating<float>(text, culture);
}
std::optional<int> ParseInt(std::string_view text, const CultureInfo& culture) { return ParseWhole<int>(text, culture); }
std::optional<std::int64_t> ParseInt64(std::string_view text, const CultureInfo& culture) {
  return ParseWhole<std::int64_t>(text, culture);
}

// ---- Case mapping ----

namespace {

char32_t UpperOf(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0xB5) return 0x39C;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c == 0x138 || c == 0x149 || c == 0x130 || c == 0x178) return c;
    return (c & 1) ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3AC && c <= 0x3AF) {
    static constexpr char32_t accented[] = {0x386, 0x388, 0x389, 0x38A};
    return accented[c - 0x3AC];
  }
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
    return (c & 1) ? c - 1 : c;
  }
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : c - 1;
  if (c == 0x4CF) return 0x4C0;
  return c;
}

// Every letter mapped above, and its image, takes at most two bytes; longer sequences and stray
// bytes are copied as they are.
std::string MapUpper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out += static_cast<char>(UpperOf(b0));
      ++i;
      continue;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
      char32_t cp = (char32_t{b0} & 0x1F) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      char32_t m = UpperOf(cp);
      if (m < 0x80) {
        out += static_cast<char>(m);
      } else {
        out += static_cast<char>(0xC0 | (m >> 6));
        out += static_cast<char>(0x80 | (m & 0x3F));
      }
      i += 2;
      continue;
    }
    out += s[i++];
  }
  return out;
}

}  // namespace

std::string ToUpper(std::string_view text) { return MapUpper(text); }

}  // namespace platform
