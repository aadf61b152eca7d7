#pragma once

// Culture-aware number and span text, composite "{0}" formats, number reading and upper case.
// Everything defaults to the invariant culture; pass CultureInfo::Current() for device text.
// Only the forms the game writes are here; anything else throws FormatError.

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/date_time.h"

namespace platform {

// The formatting conventions of one culture. Plain data, so tests can build their own.
struct CultureInfo {
  std::string name;  // empty for the invariant culture
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string percentSymbol = "%";
  int numberDecimalDigits = 2;  // for "N", "F", "P" without a digit count
  // 0: "n %", 1: "n%", 2: "%n", 3: "% n".
  int percentPositivePattern = 0;
  // 0: "-n %", 1: "-n%", 2: "-%n".
  int percentNegativePattern = 0;

  bool IsInvariant() const { return name.empty(); }

  static const CultureInfo& Invariant();
  // Invariant until set. The reference stays valid; it reads the newest setting.
  static const CultureInfo& Current();
  static void SetCurrent(const CultureInfo& culture);
  // The presets "en-US", "ru-RU" and "de-DE", and "" for the invariant culture.
  static std::optional<CultureInfo> Get(std::string_view name);
};

// Sets the current culture for its lifetime (tests).
class ScopedCulture {
 public:
  explicit ScopedCulture(const CultureInfo& culture);
  // Throws std::invalid_argument for a culture without a preset.
  explicit ScopedCulture(std::string_view name);
  ~ScopedCulture();
  ScopedCulture(const ScopedCulture&) = delete;
  ScopedCulture& operator=(const ScopedCulture&) = delete;

 private:
  CultureInfo previous_;
};

// A malformed format string, or a format that does not fit the value.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decimal digits of a number: value = 0.d1d2d3... x 10^exponent. No leading or trailing zeros;
// no digits for zero.
struct NumberDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Which rules a number's text follows: integers take "D"; floats have 7 and doubles 15
// significant digits before rounding to the format; decimals are exact.
enum class NumberKind { Integer, Float, Double, Decimal };

// Standard forms: "N[n]", "F[n]", "P[n]", "D[n]" (integers) and "G" (the default text).
// Custom forms of '0' and '#' placeholders, a '.' and ',' grouping, other characters kept as they
// are ("00", "0.00", "#,##0"). Rounding is half away from zero. Throws FormatError for a form the
// kind does not take.
std::string FormatNumberDigits(NumberDigits number, NumberKind kind, std::string_view format,
                               const CultureInfo& culture);
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view format,
                          const CultureInfo& culture);

// Number text. Without a format, floats and doubles give the shortest text that reads back to the
// same value (2 -> "2", 1.5 -> "1.5", 0.1f -> "0.1").
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string FormatNumber(T value, std::string_view format = {}, const CultureInfo& culture = CultureInfo::Invariant()) {
  bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return FormatInteger(negative, magnitude, format, culture);
}
std::string FormatNumber(float value, std::string_view format = {}, const CultureInfo& culture = CultureInfo::Invariant());
std::string FormatNumber(double value, std::string_view format = {},
                         const CultureInfo& culture = CultureInfo::Invariant());
inline const char* FormatBool(bool value) { return value ? "True" : "False"; }

// Span forms: "c" (the default "[-][d.]hh:mm:ss[.fffffff]") and custom forms of d, h, m and s with
// '\'-escaped literals ("hh\:mm\:ss", "mm\:ss"); custom forms show no sign.
std::string FormatTimeSpan(TimeSpan value, std::string_view format = {});

// Number reading in a culture: blanks around, a leading sign, group separators in the whole part
// (floating point only), the culture's decimal separator, an exponent, "Infinity" and "NaN".
std::optional<double> ParseDouble(std::string_view text, const CultureInfo& culture = CultureInfo::Invariant());
std::optional<float> ParseFloat(std::string_view text, const CultureInfo& culture = CultureInfo::Invariant());
// Digits with an optional sign only; nullopt on overflow.
std::optional<int> ParseInt(std::string_view text, const CultureInfo& culture = CultureInfo::Invariant());
std::optional<std::int64_t> ParseInt64(std::string_view text, const CultureInfo& culture = CultureInfo::Invariant());

// Upper case of UTF-8 text for Latin, Greek and Cyrillic letters; other text is kept as it is.
std::string ToUpper(std::string_view text);

// Other types take part in Format by declaring, next to the type,
//   std::string FormatValue(const T&, std::string_view format, const CultureInfo&);
// Numbers are never custom, even where one converts to a type that is (int to Decimal).
template <typename T>
concept CustomFormattable = !std::is_arithmetic_v<T> && requires(const T& v, std::string_view f, const CultureInfo& c) {
  { FormatValue(v, f, c) } -> std::convertible_to<std::string>;
};

// One argument of a composite format. Holds references: use it within the call only.
class FormatArg {
 public:
  // A template so that pointers do not turn into bools.
  template <std::same_as<bool> T>
  FormatArg(T v) : kind_(Kind::Bool), int_(v) {}
  FormatArg(char c) : kind_(Kind::Char), int_(static_cast<unsigned char>(c)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T v) : kind_(Kind::Integer) {
    negative_ = v < 0;
    int_ = negative_ ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  }
  FormatArg(float v) : kind_(Kind::Float), double_(v) {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(std::string_view v) : kind_(Kind::String), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::String), text_(v) {}
  FormatArg(const char* v) : kind_(Kind::String), text_(v ? std::string_view(v) : std::string_view()) {}
  FormatArg(TimeSpan v) : kind_(Kind::TimeSpan), int_(static_cast<std::uint64_t>(v.Ticks())) {}
  // Dates take no format: they read "MM/dd/yyyy HH:mm:ss" (DateTime::ToInvariantString).
  FormatArg(DateTime v) : kind_(Kind::DateTime), date_(v) {}
  template <CustomFormattable T>
  FormatArg(const T& v)
      : kind_(Kind::Custom), custom_(&v), customFormat_([](const void* p, std::string_view f, const CultureInfo& c) {
          return std::string(FormatValue(*static_cast<const T*>(p), f, c));
        }) {}

  std::string ToText(std::string_view format, const CultureInfo& culture) const;

 private:
  enum class Kind { Bool, Char, Integer, Float, Double, String, TimeSpan, DateTime, Custom };
  Kind kind_;
  bool negative_ = false;
  std::uint64_t int_ = 0;
  double double_ = 0;
  std::string_view text_;
  DateTime date_;
  const void* custom_ = nullptr;
  std::string (*customFormat_)(const void*, std::string_view, const CultureInfo&) = nullptr;
};

// Composite formats: "{index[:format]}", with "{{" and "}}" for braces.
// Throws FormatError for a malformed format or an index without an argument.
std::string FormatArgs(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(const CultureInfo& culture, std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(culture, format, list);
}
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return Format(CultureInfo::Invariant(), format, args...);
}

}  // namespace platform
