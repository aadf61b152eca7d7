#include "platform/core/decimal.h"

#include <gtest/gtest.h>

#include <limits>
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

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(Decimal, HoldsExactMillionthsInSixtyFourBits) {
  static_assert(sizeof(Decimal) == sizeof(std::int64_t));
  static_assert(Decimal(5).ToMicros() == 5'000'000);  // whole numbers convert at compile time
  struct Case {
    Decimal value;
    const char* text;
    std::int64_t micros;
  };
  const std::vector<Case> cases = {
      {Decimal(4.99f), "4.99", 4'990'000},
      {Decimal(0.99f), "0.99", 990'000},  // 0.99f * 1e6 in floating point would be 989999.97
      {Decimal(19.99f), "19.99", 19'990'000},
      {Decimal(0.1f), "0.1", 100'000},
      {Decimal(-2.5f), "-2.5", -2'500'000},
      {Decimal(1.0f / 3.0f), "0.333333", 333'333},  // 0.3333333 at seven digits
      {Decimal(123456789.0f), "123456800", 123'456'800'000'000},
      {Decimal(1e-10f), "0", 0},
      {Decimal(0.1), "0.1", 100'000},
      {Decimal(2.675), "2.675", 2'675'000},
      {Decimal(1234.56), "1234.56", 1'234'560'000},
      {Decimal(1.0 / 3.0), "0.333333", 333'333},
      {Decimal(0.0000025), "0.000002", 2},  // half a millionth to even
      {Decimal(-0.0000035), "-0.000004", -4},
      {Decimal(-7), "-7", -7'000'000},
      {Decimal(9'223'372'036'854LL), "9223372036854", 9'223'372'036'854'000'000},
      {Decimal::FromScaled(499, 2), "4.99", 4'990'000},
      {Decimal::FromScaled(-5, 3), "-0.005", -5'000},
      {Decimal::FromScaled(15, 7), "0.000002", 2},
      {Decimal::FromScaled(25, 7), "0.000002", 2},
      {Decimal::FromScaled(-35, 7), "-0.000004", -4},
      {Decimal::FromScaled(kMax, 18), "9.223372", 9'223'372},
      {Decimal::MaxValue(), "9223372036854.775807", kMax},
      {Decimal::MinValue(), "-9223372036854.775807", -kMax},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].value.ToString(), cases[i].text) << "case " << i;
    EXPECT_EQ(cases[i].value.ToMicros(), cases[i].micros) << "case " << i;
  }
  EXPECT_THROW(Decimal(9'223'372'036'855LL), std::overflow_error);
  EXPECT_THROW(Decimal(-9'223'372'036'855LL), std::overflow_error);
  EXPECT_THROW((void)Decimal(std::numeric_limits<std::uint64_t>::max()), std::overflow_error);
  EXPECT_THROW(Decimal(1e13), std::overflow_error);
  EXPECT_THROW(Decimal(3.4e38f), std::overflow_error);
  EXPECT_THROW((void)Decimal(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
  EXPECT_THROW(Decimal::FromScaled(kMax, 0), std::overflow_error);
  EXPECT_THROW(Decimal::FromScaled(1, 19), std::out_of_range);
  EXPECT_THROW(Decimal::FromMicros(std::numeric_limits<std::int64_t>::min()), std::overflow_error);
  EXPECT_EQ(D("-12.9").ToInt64(), -12);
  EXPECT_DOUBLE_EQ(D("4.99").ToDouble(), 4.99);
}

TEST(Decimal, ParsesCultureTextAndRoundsExtraDigitsToEven) {
  struct Case {
    const char* text;
    const char* culture;
    const char* value;  // nullptr: rejected
  };
  const std::vector<Case> cases = {
      {"4.99", "", "4.99"},
      {" -0.50 ", "", "-0.5"},
      {"+3", "", "3"},
      {"1,234.5", "", "1234.5"},
      {".5", "", "0.5"},
      {"1.", "", "1"},
      {"007.010", "", "7.01"},
      {"-0", "", "0"},
      {"1 234,5", "ru-RU", "1234.5"},
      {"1.234,5", "de-DE", "1234.5"},
      {"0.0000005", "", "0"},            // a tie, even stays
      {"0.0000015", "", "0.000002"},     // a tie, odd goes up
      {"0.00000050001", "", "0.000001"},  // past the tie
      {"-0.0000025", "", "-0.000002"},
      {"-0.0000035", "", "-0.000004"},
      {"0.000000000000000000000000000009", "", "0"},
      {"9223372036854.775807", "", "9223372036854.775807"},
      {"-9223372036854.775807", "", "-9223372036854.775807"},
      {"9223372036854.7758065", "", "9223372036854.775806"},
      {"9223372036854.7758075", "", nullptr},  // rounds past the top
      {"9223372036854.775808", "", nullptr},
      {"-9223372036854.775808", "", nullptr},
      {"100000000000000000000000000000", "", nullptr},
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

TEST(Decimal, ArithmeticIsExactAndRefusesOverflow) {
  struct Case {
    const char *a, *b, *sum, *difference, *product;
  };
  const std::vector<Case> cases = {
      {"1.10", "2.2", "3.3", "-1.1", "2.42"},
      {"4.99", "3", "7.99", "1.99", "14.97"},
      {"-0.5", "0.25", "-0.25", "-0.75", "-0.125"},
      {"0.1", "0.2", "0.3", "-0.1", "0.02"},
      {"-3", "-4.5", "-7.5", "1.5", "13.5"},
      // Products round to millionths, halves to even, whatever the sign.
      {"0.001", "0.0005", "0.0015", "0.0005", "0"},
      {"0.001", "0.0015", "0.0025", "-0.0005", "0.000002"},
      {"-0.001", "0.0025", "0.0015", "-0.0035", "-0.000002"},
      {"-0.001", "-0.0035", "-0.0045", "0.0025", "0.000004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " and " + c.b);
    EXPECT_EQ((D(c.a) + D(c.b)).ToString(), c.sum);
    EXPECT_EQ((D(c.a) - D(c.b)).ToString(), c.difference);
    EXPECT_EQ((D(c.a) * D(c.b)).ToString(), c.product);
  }
  EXPECT_THROW(Decimal::MaxValue() + Decimal::FromMicros(1), std::overflow_error);
  EXPECT_THROW(Decimal::MinValue() - Decimal::FromMicros(1), std::overflow_error);
  EXPECT_THROW(Decimal::MaxValue() * Decimal(2), std::overflow_error);
  EXPECT_THROW(Decimal::MinValue() * Decimal(2), std::overflow_error);
  EXPECT_EQ(Decimal::MaxValue() * Decimal(1), Decimal::MaxValue());
  EXPECT_EQ(-Decimal::MaxValue(), Decimal::MinValue());
  Decimal total;
  for (int i = 0; i < 10; ++i) total += Decimal(0.1);
  EXPECT_EQ(total, Decimal(1));
}

TEST(Decimal, ComparesByValue) {
  EXPECT_EQ(D("1.0"), D("1.00"));
  EXPECT_EQ(D("-0"), Decimal());
  EXPECT_GT(D("1.5"), D("1.49"));
  EXPECT_LT(D("-2"), D("-1.999"));
  EXPECT_LT(D("-0.000001"), Decimal());
  EXPECT_LT(Decimal::MinValue(), Decimal::MaxValue());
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
      {"2.5", 0, even, "2"},      {"3.5", 0, even, "4"},       {"-2.5", 0, even, "-2"},    {"-3.5", 0, even, "-4"},
      {"2.5", 0, away, "3"},      {"-2.5", 0, away, "-3"},     {"2.51", 0, even, "3"},     {"-2.51", 0, even, "-3"},
      {"2.49", 0, away, "2"},     {"1.005", 2, even, "1"},     {"1.015", 2, even, "1.02"}, {"0.125", 2, even, "0.12"},
      {"0.125", 2, away, "0.13"}, {"-0.125", 2, even, "-0.12"}, {"1.2345", 2, even, "1.23"}, {"1.2", 5, even, "1.2"},
      {"9.5", 0, even, "10"},     {"-0.4", 0, even, "0"},      {"-0.5", 0, even, "0"},     {"0.000001", 6, even, "0.000001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D(c.value).Round(c.digits, c.mode).ToString(), c.expected) << c.value << " to " << c.digits;
  }
  EXPECT_EQ(Round(D("4.5")).ToString(), "4");
  EXPECT_EQ(Round(D("9223372036854.4")).ToString(), "9223372036854");
  EXPECT_THROW(Decimal::MaxValue().Round(), std::overflow_error);  // 9223372036855 does not fit
  EXPECT_THROW(Decimal::MinValue().Round(), std::overflow_error);
  EXPECT_THROW(D("1").Round(7), std::out_of_range);
  EXPECT_THROW(D("1").Round(-1), std::out_of_range);
  EXPECT_TRUE(D("2.00").IsWhole());
  EXPECT_TRUE(D("-2").IsWhole());
  EXPECT_FALSE(D("2.01").IsWhole());
  EXPECT_FALSE(D("-0.000001").IsWhole());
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
      {"-4.5", "N0", "", "-5"},
      {"2.675", "F2", "", "2.68"},
      {"-0.001", "F2", "", "0.00"},
      {"4.99", "", "ru-RU", "4,99"},
      {"-0.05", "G", "", "-0.05"},
      {"12", "0.00", "", "12.00"},
      {"0.5", "P0", "en-US", "50%"},
      {"9223372036854.775807", "N2", "", "9,223,372,036,854.78"},
      {"-9223372036854.775807", "", "de-DE", "-9223372036854,775807"},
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
