/*
 * Pins down the exact text that numbers are turned into, and which text is accepted back as a
 * number. The two directions are not mirror images: N0 puts in commas that the parsers refuse,
 * while the output of General must read back through ParseFloat to the same float. Parsers answer
 * with an empty optional when they refuse, so zero stays an ordinary result. The tables sit mostly
 * on boundaries, where a change in rounding, range or sign handling shows first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/NumberFormat.h"

namespace vantorel::fmt {
namespace {

// Digits are grouped in threes from the right and the sign does not count as a digit, so -999 gets
// no comma. 2147483648 is one more than an int32_t holds and would expose a narrowing. The minimum
// of int64_t has no positive counterpart in that type, so its digits cannot be had by plain
// negation.
TEST(NumberFormatN0, GroupsThousandsWithCommas) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {-1500, "-1,500"},
      {-999, "-999"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {-1000000, "-1,000,000"},
      {2147483648LL, "2,147,483,648"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(N0(c.value), c.text) << c.value;
}

// F0 and F2 must round the value the double really holds. Scaling first would spoil that: 2.675 *
// 100 comes out as exactly 267.5 in double arithmetic and would then round to 2.68, though the
// stored value lies below the tie and belongs at 2.67.
TEST(NumberFormatFixed, RoundsHalfAwayFromZeroOnTheExactBinaryValue) {
  const struct {
    double value;
    const char* f0;
    const char* f2;
  } cases[] = {
      {0.0, "0", "0.00"},
      {2.5, "3", "2.50"},  // an exact tie: half-to-even would give "2"
      {3.5, "4", "3.50"},
      {-2.5, "-3", "-2.50"},
      {0.125, "0", "0.13"},    // exact tie in the third place
      {-0.125, "0", "-0.13"},  // f0 rounds to zero: no sign
      {0.375, "0", "0.38"},
      {static_cast<double>(2.675f), "3", "2.67"},  // the float is 2.67499995...
      {2.675, "3", "2.67"},  // so is the double: 2.67499999999999982236431605997495353221893310546875
      {1.005, "1", "1.00"},  // 1.00499999999999989...
      {2.6, "3", "2.60"},
      {9.995, "10", "9.99"},  // 9.9949999999999992184029906638897955417633056640625
      {9.999, "10", "10.00"},
      {99.5, "100", "99.50"},
      {-0.4, "0", "-0.40"},
      {-0.004, "0", "0.00"},   // rounds to zero in both: no "-0"
      {-0.005, "0", "-0.01"},  // -0.005000000000000000104...: just past the tie
      {1234567.891, "1234568", "1234567.89"},
      {1e20, "100000000000000000000", "100000000000000000000.00"},
      {-0.0, "0", "0.00"},
      {4.9406564584124654e-324, "0", "0.00"},
  };
  // The sign depends on the rounded result, not on the input, so each value goes through both
  // functions: -0.4 becomes "0" in F0 but keeps its minus as "-0.40" in F2.
  for (const auto& c : cases) {
    EXPECT_EQ(F0(c.value), c.f0) << c.value;
    EXPECT_EQ(F2(c.value), c.f2) << c.value;
  }
}

TEST(NumberFormatFixed, NonFiniteValuesHaveNames) {
  EXPECT_EQ(F0(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(F2(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(F2(-std::numeric_limits<double>::infinity()), "-Infinity");
  // The largest double is about 1.8e308, which takes 309 digits before the point. F0 writes them
  // all and never falls back to an exponent.
  EXPECT_EQ(F0(std::numeric_limits<double>::max()).size(), 309u);
}

// The digits are the fewest that still identify the float, and zeros fill the remaining places:
// 123456792 needs only 12345679, then a 0. The rows also fix where the exponent form takes over:
// 1e-5 and 1e14 are still written out, 9.9999e-6 and 1e15 are not. Negative zero loses its sign
// here.
TEST(NumberFormatGeneral, ShortestRoundTripInFixedPoint) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {1.0f, "1"},
      {-1.5f, "-1.5"},
      {0.0125f, "0.0125"},
      {0.1f, "0.1"},
      {3.14159274f, "3.1415927"},
      {123456.7f, "123456.7"},
      {16777216.0f, "16777216"},
      {1e14f, "100000000000000"},   // shortest digits, not the exact 100000000376832
      {123456789.0f, "123456790"},  // the float is 123456792; "123456790" reads back to it
      {1e-5f, "0.00001"},
      {0.000123f, "0.000123"},
      {9.9999e-6f, "9.9999e-06"},  // below the fixed-point range
      {1e15f, "1e+15"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(General(c.value), c.text) << c.value;
}

TEST(NumberFormatGeneral, ReadsBackToTheSameFloat) {
  // The values cover both notations and include the smallest normal float and the smallest
  // subnormal one, where digits are easily lost.
  for (float v : {0.0125f, 0.1f, 1.0f / 3.0f, 2.675f, 1e-5f, 7.0e-6f, 99999.99f, 1e14f, 3e20f,
                  1.17549435e-38f, 1.4e-45f, -123.456f}) {
    const std::string text = General(v);
    const std::optional<float> back = ParseFloat(text);
    ASSERT_TRUE(back.has_value()) << text;
    // The comparison is exact on purpose; a tolerance would hide an error in the last bit.
    EXPECT_EQ(*back, v) << text;
  }
}

// At most one sign, then decimal digits up to the end of the text. Leading zeros are allowed,
// while spaces, commas and trailing letters are not. A value one step outside the range is
// refused, not clamped to the limit.
TEST(NumberFormatParse, Int32TakesOnlyAWholeSignedDecimal) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"+42", 42},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1,000", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberFormatParse, Int64CoversItsWholeRange) {
  EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
  // This value does not fit 32 bits, so it shows that nothing on the way narrows it.
  EXPECT_EQ(ParseInt64("+2147483648"), 2147483648LL);
  EXPECT_EQ(ParseInt64("1 000"), std::nullopt);
  EXPECT_EQ(ParseInt64(""), std::nullopt);
}

// Digits on one side of the point are enough, so ".5" and "5." pass and "." does not; an exponent
// mark needs digits after it. The range ends are treated differently: too small becomes zero, too
// large is refused, even when the exponent itself would overflow an int. A comma is refused
// outright, so "1,5" is not read as 1.
TEST(NumberFormatParse, FloatTakesDecimalsAndExponentsOnly) {
  const struct {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"0", 0.0f},
      {"1.5", 1.5f},
      {"-1.5", -1.5f},
      {"+0.0125", 0.0125f},
      {"0.1", 0.1f},
      {"12", 12.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1e3", 1000.0f},
      {"1E3", 1000.0f},
      {"2.5e-3", 0.0025f},
      {"2.5e+3", 2500.0f},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e-50", 0.0f},         // too small for a float: zero
      {"1e39", std::nullopt},  // too large
      {"1e99999999999999", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,5", std::nullopt},
      {"1,000.5", std::nullopt},
      {" 1.5", std::nullopt},
      {"1.5 ", std::nullopt},
      {"inf", std::nullopt},
      {"-infinity", std::nullopt},
      {"nan", std::nullopt},
      {"NaN", std::nullopt},
      {"0x1p3", std::nullopt},
      {"+-1", std::nullopt},
      {"1f", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberFormatParse, NegativeZeroAndTinyNegativesKeepTheirSign) {
  const std::optional<float> z = ParseFloat("-0");
  ASSERT_TRUE(z.has_value());
  // -0.0f compares equal to 0.0f, so only the sign bit can tell the two apart.
  EXPECT_TRUE(std::signbit(*z));
  const std::optional<float> tiny = ParseFloat("-1e-60");
  ASSERT_TRUE(tiny.has_value());
  // The magnitude underflows to zero while the minus from the text survives.
  EXPECT_EQ(*tiny, 0.0f);
  EXPECT_TRUE(std::signbit(*tiny));
}

}  // namespace
}  // namespace vantorel::fmt
