#include "platform/core/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace platform {
namespace {

const CultureInfo& Culture(std::string_view name) {
  static const CultureInfo en = *CultureInfo::Get("en-US");
  static const CultureInfo ru = *CultureInfo::Get("ru-RU");
  static const CultureInfo de = *CultureInfo::Get("de-DE");
  if (name == "en-US") return en;
  if (name == "ru-RU") return ru;
  if (name == "de-DE") return de;
  return CultureInfo::Invariant();
}

struct TextCase {
  std::string actual;
  std::string expected;
};

void ExpectAll(const std::vector<TextCase>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(NumberText, DefaultTextIsTheShortestRoundTrip) {
  ExpectAll({
      {FormatNumber(2.0f), "2"},
      {FormatNumber(1.5f), "1.5"},
      {FormatNumber(0.1f), "0.1"},
      {FormatNumber(1.0f / 3.0f), "0.33333334"},
      {FormatNumber(0.1), "0.1"},
      {FormatNumber(0.1 + 0.2), "0.30000000000000004"},
      {FormatNumber(-2.5), "-2.5"},
      {FormatNumber(-0.0), "0"},
      {FormatNumber(123456789.0), "123456789"},
      {FormatNumber(1e14), "100000000000000"},
      {FormatNumber(1e15), "1E+15"},
      {FormatNumber(0.0001), "0.0001"},
      {FormatNumber(0.00001), "1E-05"},
      {FormatNumber(-1.25e-7f), "-1.25E-07"},
      {FormatNumber(std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {FormatNumber(std::numeric_limits<float>::infinity()), "Infinity"},
      {FormatNumber(-std::numeric_limits<double>::infinity()), "-Infinity"},
      {FormatNumber(1.5, "", Culture("ru-RU")), "1,5"},
      {FormatNumber(1.5, "G"), "1.5"},
      {FormatNumber(-1e300, "", Culture("de-DE")), "-1E+300"},
      {FormatNumber(42), "42"},
      {FormatNumber(-7LL), "-7"},
      {FormatNumber(18446744073709551615ULL), "18446744073709551615"},
      {FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {FormatBool(true), "True"},
      {FormatBool(false), "False"},
  });
}

TEST(NumberText, StandardFormsRoundHalfAwayFromZeroAfterSignificantDigits) {
  ExpectAll({
      {FormatNumber(1234.5678, "N0"), "1,235"},
      {FormatNumber(1234.5678, "N2"), "1,234.57"},
      {FormatNumber(-1234.5678, "N2"), "-1,234.57"},
      {FormatNumber(1234.5678, "F2"), "1234.57"},
      {FormatNumber(1234.5678, "F1"), "1234.6"},
      {FormatNumber(1234.5678, "F"), "1234.57"},
      {FormatNumber(999.996, "N2"), "1,000.00"},
      {FormatNumber(0.125, "F2"), "0.13"},
      {FormatNumber(2.5, "N0"), "3"},
      {FormatNumber(-2.5, "F0"), "-3"},
      // Doubles keep 15 significant digits and floats 7 before rounding, so these read as written.
      {FormatNumber(2.675, "F2"), "2.68"},
      {FormatNumber(1.005f, "F2"), "1.01"},
      {FormatNumber(0.07f, "P0"), "7 %"},
      {FormatNumber(-0.004, "F2"), "0.00"},  // no negative zero
      {FormatNumber(0.5, "P0"), "50 %"},
      {FormatNumber(0.991, "P0"), "99 %"},
      {FormatNumber(0.995, "P0"), "100 %"},
      {FormatNumber(0.001f, "P0"), "0 %"},
      {FormatNumber(-0.256, "P1"), "-25.6 %"},
      {FormatNumber(12.5, "P0"), "1,250 %"},
      {FormatNumber(1e20, "F0"), "100000000000000000000"},
      {FormatNumber(5, "D2"), "05"},
      {FormatNumber(-5, "D2"), "-05"},
      {FormatNumber(123, "D2"), "123"},
      {FormatNumber(1234567, "N0"), "1,234,567"},
      {FormatNumber(1234, "N2"), "1,234.00"},
      {FormatNumber(7, "F1"), "7.0"},
      {FormatNumber(1, "P0"), "100 %"},
      {FormatNumber(2.5, "n1"), "2.5"},
  });
}

TEST(NumberText, CustomForms) {
  ExpectAll({
      {FormatNumber(3, "00"), "03"},
      {FormatNumber(-3, "00"), "-03"},
      {FormatNumber(123, "00"), "123"},
      {FormatNumber(3.6f, "00"), "04"},
      {FormatNumber(42, "0.00"), "42.00"},
      {FormatNumber(3.14159, "0.00"), "3.14"},
      {FormatNumber(2.0, "0.#"), "2"},
      {FormatNumber(2.25, "0.#"), "2.3"},
      {FormatNumber(2.04, "0.#"), "2"},
      {FormatNumber(0.5, "#.##"), ".5"},
      {FormatNumber(0.0, "#.##"), ""},
      {FormatNumber(1.5, ".00"), "1.50"},
      {FormatNumber(1234567.891, "#,##0.00"), "1,234,567.89"},
      {FormatNumber(12.0, "#,##0.00"), "12.00"},
      {FormatNumber(-1234567, "#,##0"), "-1,234,567"},
      {FormatNumber(7, "0 pts"), "7 pts"},
      {FormatNumber(1234.5, "#,##0.0", Culture("de-DE")), "1.234,5"},
  });
}

TEST(NumberText, CulturesChangeSeparatorsAndPercentPlacement) {
  struct Case {
    const char* culture;
    const char* n2;
    const char* p0;
    const char* plain;
  };
  const std::vector<Case> cases = {
      {"", "1,234.50", "50 %", "1.5"},
      {"en-US", "1,234.50", "50%", "1.5"},
      {"ru-RU", "1\u00A0234,50", "50 %", "1,5"},
      {"de-DE", "1.234,50", "50 %", "1,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.culture);
    const CultureInfo& culture = Culture(c.culture);
    EXPECT_EQ(FormatNumber(1234.5, "N2", culture), c.n2);
    EXPECT_EQ(FormatNumber(0.5f, "P0", culture), c.p0);
    EXPECT_EQ(FormatNumber(1.5f, "", culture), c.plain);
  }
  EXPECT_EQ(FormatNumber(-0.5, "P0", Culture("en-US")), "-50%");
}

TEST(NumberText, FormsTheGameDoesNotWriteAreRejected) {
  EXPECT_THROW(FormatNumber(1.5, "D2"), FormatError);  // integers only
  for (const char* form : {"X", "E2", "R", "G3", "C", "Q"}) {
    EXPECT_THROW(FormatNumber(255, form), FormatError) << form;
    EXPECT_THROW(FormatNumber(1.5, form), FormatError) << form;
  }
}

TEST(NumberParsing, ReadsCultureText) {
  struct Case {
    const char* text;
    const char* culture;
    std::optional<double> value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"1.5", "", 1.5},
      {"1,234.5", "", 1234.5},
      {" -2e3 ", "", -2000},
      {"+3", "", 3},
      {".5", "", 0.5},
      {"5.", "", 5},
      {"1E-2", "", 0.01},
      {"1,5", "ru-RU", 1.5},
      {"1 234,5", "ru-RU", 1234.5},
      {"1\u00A0234,5", "ru-RU", 1234.5},
      {"1.5", "ru-RU", std::nullopt},
      {"1.5", "de-DE", 15},  // the point groups thousands there
      {"1.234,5", "de-DE", 1234.5},
      {"Infinity", "", inf},
      {"-infinity", "", -inf},
      {"1e400", "", inf},
      {"-1e400", "", -inf},
      {"1e-400", "", 0},
      // Exponents beyond any integer still read as the overflow or underflow they are.
      {"1e99999999999999999999", "", inf},
      {"-0.001e99999999999999999999", "", -inf},
      {"1e-99999999999999999999", "", 0},
      {"", "", std::nullopt},
      {"abc", "", std::nullopt},
      {"1e", "", std::nullopt},
      {"--3", "", std::nullopt},
      {"1.2.3", "", std::nullopt},
      {"1.5x", "", std::nullopt},
      {",5", "", std::nullopt},
      {"-", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in '" + c.culture + "'");
    EXPECT_EQ(ParseDouble(c.text, Culture(c.culture)), c.value);
  }
  EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(ParseFloat("3.5e39"), std::numeric_limits<float>::infinity());
}

TEST(NumberParsing, WholeNumbersTakeDigitsAndASignOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const std::vector<Case> cases = {
      {"42", 42},           {" -42 ", -42},        {"+7", 7},
      {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt}, {"1,000", std::nullopt}, {"1.0", std::nullopt},
      {"", std::nullopt},   {"- 1", std::nullopt}, {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
  EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(NumberParsing, DefaultTextReadsBackExactlyInEveryCulture) {
  const std::vector<double> doubles = {0, 1, -1, 0.1, 1.0 / 3, 2.675, 1e-300, 123456.789, 1e21, -9.87654321e-5,
                                       std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
  const std::vector<float> floats = {0.1f, 1.0f / 3, 16777216.0f, -3.4e38f, 1e-45f, 0.07f, 4.99f};
  for (const char* name : {"", "en-US", "ru-RU", "de-DE"}) {
    SCOPED_TRACE(name);
    const CultureInfo& c = Culture(name);
    for (double d : doubles) EXPECT_EQ(ParseDouble(FormatNumber(d, "", c), c), d) << FormatNumber(d, "", c);
    for (float f : floats) EXPECT_EQ(ParseFloat(FormatNumber(f, "", c), c), f) << FormatNumber(f, "", c);
  }
}

TEST(CompositeFormat, PositionalItemsWithFormats) {
  const DateTime when(2024, 5, 1, 12, 0, 4, 500, DateTimeKind::Utc);
  const std::string name = "Loader";
  const std::string_view colour = "green";
  ExpectAll({
      {Format("{0}", 5), "5"},
      {Format("{0} {1} {2}", 1, "two", 3.5), "1 two 3.5"},
      {Format("{0:F2}", 3.14159), "3.14"},
      {Format("{1:D2}", 0, 7), "07"},
      {Format("{0:P0}", 0.25f), "25 %"},
      {Format("{0:00}", 3), "03"},
      {Format("{3:F2}", 0, 0, 0, 2.5), "2.50"},
      {Format("{0}{0}", 'x'), "xx"},
      {Format("{{0}} {0} }}{{", 1), "{0} 1 }{"},
      {Format("{0}|{1}|{2}", 42, "ab", true), "42|ab|True"},
      {Format("{0} {1} {2}", false, std::int64_t{-9000000000}, 7u), "False -9000000000 7"},
      {Format("[{0}] <color={1}>{2}</color> <color=yellow>[{3:F2}]</color>", name, colour, "Done", 1.2345),
       "[Loader] <color=green>Done</color> <color=yellow>[1.23]</color>"},
      {Format("{0} {1:D2}:{2:D2}:{3:D2}", "Ends in", 26, 5, 9), "Ends in 26:05:09"},
      {Format("{0:00}/{1:00}", 3, 10), "03/10"},
      {Format("{0}", TimeSpan::FromSeconds(90)), "00:01:30"},
      {Format("{0:mm\\:ss}", TimeSpan::FromSeconds(90)), "01:30"},
      {Format("{0}", when), "05/01/2024 12:00:04"},
      {Format("no items"), "no items"},
      {Format(Culture("ru-RU"), "{0:N2} {1}", 1234.5, 0.5f), "1\u00A0234,50 0,5"},
      {Format(Culture("en-US"), "{0:P0}", 0.5), "50%"},
  });
}

TEST(CompositeFormat, TheLargestDigitCountStillFormats) {
  EXPECT_EQ(FormatNumber(1, "N99"), "1." + std::string(99, '0'));
  EXPECT_EQ(FormatNumber(7, "D99"), std::string(98, '0') + "7");
}

TEST(CompositeFormat, MalformedFormatsThrow) {
  const std::vector<std::function<std::string()>> cases = {
      [] { return Format("{0", 1); },
      [] { return Format("{", 1); },
      [] { return Format("}", 1); },
      [] { return Format("{1}", 1); },
      [] { return Format("{a}", 1); },
      [] { return Format("{0,5}", 1); },  // no alignment
      [] { return Format("{0:F2", 1.0); },
      [] { return Format("{0:D2}", 1.5); },
      [] { return Format("{0:hh:mm}", TimeSpan::FromMinutes(5)); },
      [] { return Format("{0:o}", DateTime(2024, 5, 1)); },  // dates take no format
      // Digit counts stop at 99: more would only spend time and memory.
      [] { return Format("{0:N100000000}", 1.5); },
      [] { return FormatNumber(1.5, "N100"); },
      [] { return FormatNumber(7, "D100000000"); },
      [] { return FormatNumber(7, "X999999999"); },
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_THROW(cases[i](), FormatError) << "case " << i;
}

TEST(TimeSpanText, ConstantAndCustomForms) {
  const TimeSpan hms(1, 2, 3);
  ExpectAll({
      {FormatTimeSpan(hms, "hh\\:mm\\:ss"), "01:02:03"},
      {FormatTimeSpan(TimeSpan(26, 0, 0), "hh\\:mm\\:ss"), "02:00:00"},  // the hours part only
      {FormatTimeSpan(TimeSpan::FromSeconds(90), "mm\\:ss"), "01:30"},
      {FormatTimeSpan(TimeSpan(1, 2, 3, 4), "dd\\:hh\\:mm\\:ss"), "01:02:03:04"},
      {FormatTimeSpan(TimeSpan::FromSeconds(-90), "mm\\:ss"), "01:30"},  // custom forms carry no sign
      {FormatTimeSpan(TimeSpan::FromSeconds(1.5)), "00:00:01.5000000"},
      {FormatTimeSpan(TimeSpan::FromSeconds(-1.5), "c"), "-00:00:01.5000000"},
  });
  for (const char* bad : {"hh:mm", "hhh", "h", "ss\\", "'h'", "ss\\.fff", "g"}) {
    EXPECT_THROW(FormatTimeSpan(hms, bad), FormatError) << bad;
  }
}

TEST(CaseMapping, UpperCaseForLatinGreekAndCyrillic) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  const std::vector<Case> pairs = {
      {"hello, world 42", "HELLO, WORLD 42"},
      {"привет мир", "ПРИВЕТ МИР"},
      {"ёжик щёлкает", "ЁЖИК ЩЁЛКАЕТ"},
      {"їжак і ґанок", "ЇЖАК І ҐАНОК"},
      {"çà élève ÿ", "ÇÀ ÉLÈVE Ÿ"},
      {"łódź ňa", "ŁÓDŹ ŇA"},
      {"αβγ", "ΑΒΓ"},
      {"a😀b", "A😀B"},
  };
  for (const Case& c : pairs) EXPECT_EQ(ToUpper(c.lower), c.upper);
  EXPECT_EQ(ToUpper("сomplete"), "СOMPLETE");  // a Cyrillic first letter stays Cyrillic
  EXPECT_EQ(ToUpper("straße"), "STRAßE");      // no one-letter capital
  EXPECT_EQ(ToUpper("ı"), "I");
  EXPECT_EQ(ToUpper("\xff\xfe\xd0"), "\xff\xfe\xd0");  // broken bytes pass through
}

TEST(CultureInfo, PresetsCurrentCultureAndScopes) {
  EXPECT_TRUE(CultureInfo::Current().IsInvariant());
  EXPECT_FALSE(CultureInfo::Get("fr-FR"));
  EXPECT_TRUE(CultureInfo::Get("")->IsInvariant());
  {
    ScopedCulture ru("ru-RU");
    EXPECT_EQ(CultureInfo::Current().name, "ru-RU");
    EXPECT_EQ(FormatNumber(1.5, "F1", CultureInfo::Current()), "1,5");
    EXPECT_EQ(ParseDouble("2,25", CultureInfo::Current()), 2.25);
    {
      CultureInfo custom;
      custom.name = "x-test";
      custom.decimalSeparator = "·";
      custom.groupSeparator = "'";
      ScopedCulture scoped(custom);
      EXPECT_EQ(FormatNumber(12345.5, "N1", CultureInfo::Current()), "12'345·5");
      EXPECT_EQ(ParseDouble("12'345·5", CultureInfo::Current()), 12345.5);
    }
    EXPECT_EQ(CultureInfo::Current().decimalSeparator, ",");
    // Format stays invariant unless given a culture.
    EXPECT_EQ(Format("{0}", 1.5), "1.5");
  }
  EXPECT_TRUE(CultureInfo::Current().IsInvariant());
  EXPECT_THROW(ScopedCulture("xx-XX"), std::invalid_argument);
}

}  // namespace
}  // namespace platform
