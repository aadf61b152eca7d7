#include "platform/core/decimal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

namespace platform {

void PrintTo(const Decimal& d, std::ostream* os) { *os << d.ToString(); }

namespace {

Decimal D(const char* text) {
  std::optional<Decimal> d = Decimal::Parse(text);
  if (!d) throw std::invalid_argument(text);
  return *d;
}

TEST(Decimal, FloatsReadAtSevenAndDoublesAtFifteenSignificantDigits) {
  struct Case {
    Decimal value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {Decimal(4.99f), "4.99"},
      {Decimal(0.1f), "0.1"},
      {Decimal(1.0f), "1"},
      {Decimal(-2.5f), "-2.5"},
      {Decimal(1.0f / 3.0f), "0.3333333"},
      {Decimal(1.23456789f), "1.234568"},
      {Decimal(123456789.0f), "123456800"},
      {Decimal(1e-10f), "0.0000000001"},
      {Decimal(1.23456789e-25f), "0.0000000000000000000000001235"},  // cut at 28 decimals
      {Decimal(1.5e-30f), "0"},
      {Decimal(0.1), "0.1"},
      {Decimal(4.99), "4.99"},
      {Decimal(2.675), "2.675"},
      {Decimal(1.0 / 3.0), "0.333333333333333"},
      {Decimal(123456789012345678.0), "123456789012346000"},
      {Decimal(1e28), "10000000000000000000000000000"},
      {Decimal(0.0), "0"},
      {Decimal(-7), "-7"},
      {Decimal(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808"},
      {Decimal(18446744073709551615ull), "18446744073709551615"},
      {Decimal::FromScaled(499, 2), "4.99"},
      {Decimal::FromScaled(-5, 3), "-0.005"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].value.ToString(), cases[i].text) << "case " << i;
  EXPECT_THROW(Decimal(1e29), std::overflow_error);
  EXPECT_THROW(Decimal(3.4e38f), std::overflow_error);
  EXPECT_THROW((void)Decimal(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
  EXPECT_THROW(Decimal::FromScaled(1, 29), std::out_of_range);
}

TEST(Decimal, ParsesCultureTextAndRoundsExtraDigitsToEven) {
  struct Case {
    const char* text;
    const char* culture;
    const char* value;  // nullptr: rejected
  };
  const std::vector<Case> cases = {
      {"4.99", "", "4.99"},
      {" -0.50 ", "", "-0.50"},
      {"+3", "", "3"},
      {"1,234.5", "", "1234.5"},
      {".5", "", "0.5"},
      {"1.", "", "1"},
      {"1 234,5", "ru-RU", "1234.5"},
      {"1.234,5", "de-DE", "1234.5"},
      {"0.12345678901234567890123456785", "", "0.1234567890123456789012345678"},  // tie, even stays
      {"0.12345678901234567890123456775", "", "0.1234567890123456789012345678"},  // tie, odd goes up
      {"0.123456789012345678901234567851", "", "0.1234567890123456789012345679"},
      {"79228162514264337593543950335", "", "79228162514264337593543950335"},
      // 33.6 would need a 97-bit magnitude, so the last decimal goes too.
      {"7922816251426433759354395033.56", "", "7922816251426433759354395034"},
      {"79228162514264337593543950336", "", nullptr},
      {"79228162514264337593543950335.5", "", nullptr},
      {"", "", nullptr},
      {"abc", "", nullptr},
      {"1e5", "", nullptr},
      {"1.2.3", "", nullptr},
      {"-", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<Decimal> d = Decimal::Parse(c.text, *CultureInfo::Get(c.culture));
    if (c.value == nullptr) {
      EXPECT_FALSE(d);
    } else {
      ASSERT_TRUE(d);
      EXPECT_EQ(d->ToString(), c.value);
    }
  }
}

TEST(Decimal, ArithmeticKeepsScaleAndIsExact) {
  struct Case {
    const char *a, *b, *sum, *difference, *product;
  };
  const std::vector<Case> cases = {
      {"1.10", "2.2", "3.30", "-1.10", "2.420"},
      {"4.99", "3", "7.99", "1.99", "14.97"},
      {"-0.5", "0.25", "-0.25", "-0.75", "-0.125"},
      {"0.1", "0.2", "0.3", "-0.1", "0.02"},
      {"-3", "-4.5", "-7.5", "1.5", "13.5"},
      // A sum too wide for 96 bits loses its last decimal, to even.
      {"7922816251426433759354395033.5", "10", "7922816251426433759354395044", "7922816251426433759354395023.5",
       "79228162514264337593543950335"},
      {"1.0000000000000000000000000001", "1.0000000000000000000000000001", "2.0000000000000000000000000002",
       "0.0000000000000000000000000000", "1.0000000000000000000000000002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " and " + c.b);
    EXPECT_EQ((D(c.a) + D(c.b)).ToString(), c.sum);
    EXPECT_EQ((D(c.a) - D(c.b)).ToString(), c.difference);
    EXPECT_EQ((D(c.a) * D(c.b)).ToString(), c.product);
  }
  EXPECT_THROW(Decimal::MaxValue() + D("0.5"), std::overflow_error);  // the tie rounds up past the top
  EXPECT_NO_THROW(Decimal::MaxValue() + D("0.4"));
  EXPECT_THROW(Decimal::MaxValue() * Decimal(2), std::overflow_error);
  EXPECT_THROW(Decimal::MinValue() - Decimal(1), std::overflow_error);
  Decimal total;
  for (int i = 0; i < 10; ++i) total += Decimal(0.1);
  EXPECT_EQ(total, Decimal(1));
}

TEST(Decimal, ComparesByValue) {
  EXPECT_EQ(D("1.0"), D("1.00"));
  EXPECT_EQ(D("-0"), Decimal());
  EXPECT_GT(D("1.5"), D("1.49"));
  EXPECT_LT(D("-2"), D("-1.999"));
  EXPECT_LT(D("-0.001"), Decimal());
  EXPECT_GT(Decimal::MaxValue(), D("79228162514264337593543950334"));
  EXPECT_EQ(Decimal::MaxValue(), D("79228162514264337593543950334.9"));  // rounds up to the maximum
  EXPECT_LT(Decimal::MinValue(), Decimal(std::int64_t{-9223372036854775807}));
  EXPECT_NE(D("0.30"), D("0.3000000000000000000000000001"));
}

TEST(Decimal, RoundingToEvenOrAwayFromZero) {
  struct Case {
    const char* value;
    int digits;
    MidpointRounding mode;
    const char* expected;
  };
  constexpr auto even = MidpointRounding::ToEven, away = MidpointRounding::AwayFromZero;
  const std::vector<Case> cases = {
      {"2.5", 0, even, "2"},     {"3.5", 0, even, "4"},      {"-2.5", 0, even, "-2"},  {"2.5", 0, away, "3"},
      {"-2.5", 0, away, "-3"},   {"2.51", 0, even, "3"},     {"2.49", 0, away, "2"},   {"1.005", 2, even, "1.00"},
      {"1.015", 2, even, "1.02"}, {"0.125", 2, even, "0.12"}, {"0.125", 2, away, "0.13"}, {"1.2345", 2, even, "1.23"},
      {"1.20", 5, even, "1.20"}, {"9.5", 0, even, "10"},     {"-0.4", 0, even, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D(c.value).Round(c.digits, c.mode).ToString(), c.expected) << c.value << " to " << c.digits;
  }
  EXPECT_EQ(Round(D("4.5")).ToString(), "4");

  struct Whole {
    const char* value;
    const char *floor, *ceiling, *truncated;
  };
  const std::vector<Whole> wholes = {
      {"1.5", "1", "2", "1"}, {"-1.5", "-2", "-1", "-1"}, {"3.00", "3", "3", "3"}, {"-0.1", "-1", "0", "0"}};
  for (const Whole& w : wholes) {
    SCOPED_TRACE(w.value);
    EXPECT_EQ(D(w.value).Floor().ToString(), w.floor);
    EXPECT_EQ(D(w.value).Ceiling().ToString(), w.ceiling);
    EXPECT_EQ(D(w.value).Truncate().ToString(), w.truncated);
  }
  EXPECT_TRUE(D("2.00").IsWhole());
  EXPECT_FALSE(D("2.01").IsWhole());
  EXPECT_THROW(D("1").Round(29), std::out_of_range);
}

TEST(Decimal, MicrosAreExactForPrices) {
  struct Case {
    Decimal price;
    std::int64_t micros;
  };
  const std::vector<Case> cases = {
      {D("4.99"), 4990000},
      {Decimal(0.99f), 990000},  // 0.99f * 1e6 in floating point would be 989999.97
      {Decimal(19.99f), 19990000},
      {Decimal(1234.56), 1234560000},
      {D("-1.5"), -1500000},
      {D("0.0000005"), 0},  // a half micro rounds to even
      {D("0.0000015"), 2},
      {D("0.00000151"), 2},
      {D("9223372036854.775807"), INT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(c.price.ToMicros(), c.micros) << c.price.ToString();
  EXPECT_THROW(D("9223372036854.775808").ToMicros(), std::overflow_error);
  EXPECT_EQ(D("-12.9").ToInt64(), -12);
  EXPECT_DOUBLE_EQ(D("4.99").ToDouble(), 4.99);
  EXPECT_FLOAT_EQ(D("4.99").ToFloat(), 4.99f);
}

TEST(Decimal, TextInCultures) {
  struct Case {
    const char* value;
    const char* format;
    const char* culture;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"1234.5", "N2", "", "1,234.50"},
      {"1234.5", "N2", "ru-RU", "1\u00A0234,50"},
      {"1234.5", "N2", "de-DE", "1.234,50"},
      {"1234.5", "N0", "en-US", "1,235"},
      {"4.5", "N0", "", "5"},  // text rounds half away from zero
      {"2.675", "F2", "", "2.68"},
      {"-0.001", "F2", "", "0.00"},
      {"4.990", "", "", "4.990"},
      {"4.990", "", "ru-RU", "4,990"},
      {"-0.05", "G", "", "-0.05"},
      {"12", "0.00", "", "12.00"},
      {"0.5", "P0", "en-US", "50%"},
      {"123456789012345678901234567.89", "N2", "", "123,456,789,012,345,678,901,234,567.89"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D(c.value).ToString(c.format, *CultureInfo::Get(c.culture)), c.text)
        << c.value << " " << c.format << " " << c.culture;
  }
  EXPECT_EQ(Format("{0:N2} {1}", D("1999.5"), Decimal(4.99f)), "1,999.50 4.99");
  // Whole numbers stay numbers beside decimals, though an int converts to one.
  EXPECT_EQ(Format("{0} {1:N1} {2}", 5, 2.5, D("1.25")), "5 2.5 1.25");
  EXPECT_THROW(D("1").ToString("D2"), FormatError);
}

}  // namespace
}  // namespace platform
