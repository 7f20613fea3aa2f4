/*
 * Checks the line cursor, field and word splitting, and the number parsers that accept a value
 * only when it fills the whole field. Each result is copied into owned strings so that a failure
 * prints readable values.
 */
#include "recordings/import/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lt {
namespace {

// Copies each view into an owned string, so a result can be compared with a vector of literals and
// printed by EXPECT_EQ.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
  return {views.begin(), views.end()};
}

// Calls Next until it returns an empty optional, copying each line it yields. An empty text
// therefore gives an empty vector.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  LineCursor cursor(text);
  while (const auto line = cursor.Next()) lines.emplace_back(*line);
  return lines;
}

TEST(TextLines, SplitsLfAndCrLfAndKeepsALastLineWithoutLineEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // Empty text gives no lines, and a final line end adds no empty last line. Leading line ends
  // still give one empty line each, as in "\n\nx".
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"\n\nx", {"", "", "x"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR is no line end
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

TEST(TextLines, FieldsAndWords) {
  // SplitFields keeps empty fields, including the one after a trailing comma, and gives one empty
  // field for empty input. SplitWords drops runs of spaces and tabs, so blanks alone give nothing.
  EXPECT_EQ(Strings(SplitFields("a,,b,", ',')), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(Strings(SplitFields("", ',')), (std::vector<std::string>{""}));
  EXPECT_EQ(Strings(SplitWords("  2019-08-16 \t10:00:00  -0700")),
            (std::vector<std::string>{"2019-08-16", "10:00:00", "-0700"}));
  EXPECT_TRUE(SplitWords(" \t ").empty());
}

TEST(TextLines, NumbersMustFillTheField) {
  EXPECT_EQ(ParseIntegerField(" 72 "), 72);
  EXPECT_EQ(ParseIntegerField("+5"), 5);
  EXPECT_EQ(ParseIntegerField("-5"), -5);
  // Blanks may surround the number, as " 72 " shows, but not split it. At most one sign is
  // allowed, and a value too large for the result is rejected rather than wrapped.
  for (const char* bad : {"", " ", "7x", "x7", "7 2", "1.5", "+-5", "99999999999999999999", "\x01\xff"})
    EXPECT_FALSE(ParseIntegerField(bad).has_value()) << bad;

  EXPECT_EQ(ParseNumberField("1600000000.75"), 1600000000.75);
  EXPECT_EQ(ParseNumberField(" 1e3\t"), 1000.0);
  // Only finite values pass: "nan", "inf" and "1e999", which overflows, all give no value.
  for (const char* bad : {"", "abc", "1.5.5", "nan", "inf", "1e999"})
    EXPECT_FALSE(ParseNumberField(bad).has_value()) << bad;
}

}  // namespace
}  // namespace lt
