/*
 * Checks number formatting against fixed separators. FormatFloat is tested on digit placeholders,
 * grouping, separate sections for negative and zero values, quoted text and exponents. FloatToStr
 * is tested in its general form, RoundTo15Digits on binary noise, and the swap of separators in
 * format patterns in both directions. Each test sets the global format settings through
 * ScopedFormatSettings, either the defaults (comma grouping and point decimal, as the expected
 * texts show) or German ones. The saved settings come back when the scope ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "charting/utils/number_format.h"
#include "charting/utils/scoped_format_settings.h"

namespace lt {
namespace {

// Point for grouping and comma for decimals is the reverse of the defaults, so every separator in
// a result or pattern visibly changes.
TFormatSettings German() {
  TFormatSettings s;
  s.ThousandSeparator = ".";
  s.DecimalSeparator = ",";
  return s;
}

TEST(FormatFloat, PatternsAndValues) {
  test::ScopedFormatSettings us;
  const struct {
    const char* pattern;
    double value;
    const char* text;
  } cases[] = {
      {"#,##0.###", 1234.5678, "1,234.568"},
      {"#,##0.###", 5, "5"},
      {"#,##0.###", 0, "0"},
      {"#,##0.###", 0.5, "0.5"},
      {"#,##0.###", -1234567.25, "-1,234,567.25"},
      {"#,##0.###", 1.0005, "1.001"},       // rounded on 15 digits, half away from zero
      {"#,##0.###", -0.0001, "0"},          // rounds to zero: no sign
      {"##0.## %", 25, "25 %"},             // the percent sign is only copied
      {"##0.## %", 33.333333, "33.33 %"},
      {"##0.## %", 100, "100 %"},
      {"0.00", 2.5, "2.50"},
      {"#.##", 0.5, ".5"},
      {"000", 7, "007"},
      {"0;(0)", -5, "(5)"},
      {"0;(0);\"zero\"", 0, "zero"},
      {"\"x\"0", 3, "x3"},
      {"#.0 \"x10\" E+0", 1234, "1.2 x10 E+3"},
      {"0.00E+00", 0.000123, "1.23E-04"},
      {"#,##0", 999.5, "1,000"},
  };
  // Streaming the pattern and the value names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

TEST(FormatFloat, UsesTheSeparatorsOfTheSettingsObject) {
  test::ScopedFormatSettings german(German());
  EXPECT_EQ(FormatFloat("#,##0.###", 1234.5678), "1.234,568");
}

TEST(FormatFloat, ValuesThatAreNoNumbersOrHuge) {
  test::ScopedFormatSettings us;
  EXPECT_EQ(FormatFloat("#,##0.###", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("#,##0.###", -std::numeric_limits<double>::infinity()), "-INF");
  // A value this large comes out in exponent form, whatever the pattern asks for.
  EXPECT_EQ(FormatFloat("#,##0.###", 1e20), "1E20");
}

// The cases show where plain digits give way to exponent form: 1e14 is written out in full while
// 1e15 is not, 0.0001 is plain while 0.00001 is not, and a third is cut to 15 significant digits.
TEST(FloatToStr, GeneralForm) {
  test::ScopedFormatSettings us;
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},           {1, "1"},           {-5, "-5"},         {0.1, "0.1"},
      {2.5, "2.5"},       {1e14, "100000000000000"},             {1e15, "1E15"},
      {0.0001, "0.0001"}, {0.00001, "1E-5"},  {1.0 / 3, "0.333333333333333"},
      {123456.789, "123456.789"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

// In binary, 0.1 + 0.2 is 0.30000000000000004; rounding to 15 significant digits gives exactly the
// double for 0.3.
TEST(RoundTo15Digits, RemovesBinaryNoise) {
  EXPECT_EQ(RoundTo15Digits(0.1 + 0.2), 0.3);
  EXPECT_EQ(RoundTo15Digits(1.0 / 3), 0.333333333333333);
}

TEST(LocalFormat, SwapsSeparatorsBothWays) {
  test::ScopedFormatSettings german(German());
  EXPECT_EQ(FixedToLocalFormat("#,##0.###"), "#.##0,###");
  EXPECT_EQ(LocalToFixedFormat("#.##0,###"), "#,##0.###");
}

// When both separators are the same character, neither conversion alters the pattern.
TEST(LocalFormat, UnchangedWhenBothSeparatorsAreOneCharacter) {
  TFormatSettings same;
  same.ThousandSeparator = same.DecimalSeparator = ".";
  test::ScopedFormatSettings scope(same);
  EXPECT_EQ(FixedToLocalFormat("#,##0.###"), "#,##0.###");
  EXPECT_EQ(LocalToFixedFormat("#,##0.###"), "#,##0.###");
}

TEST(VodStr, DecimalTextWithSign) {
  EXPECT_EQ(VodStr(-5), "-5");
  EXPECT_EQ(VodStr(0), "0");
  // The largest 32-bit int keeps all its digits.
  EXPECT_EQ(VodStr(2147483647), "2147483647");
}

}  // namespace
}  // namespace lt
