// Text from outside in a line of standard error or of a log: every byte of a control (C0, DEL,
// C1) and every byte that is no valid UTF-8 is written out, nothing else changes, and text
// already escaped stays as it is.

#include "platform/control_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace lt {
namespace {

TEST(ControlBytes, EachControlByteIsWrittenOutAndNothingElse) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text, UTF-8 \xc3\xa9 and ~", "plain text, UTF-8 \xc3\xa9 and ~"},
      {"\x1b[2J\r\nFORGED", "\\x1b[2J\\r\\nFORGED"},
      {"tab\there", "tab\\there"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x01\x1f\x7f\x20", "\\x01\\x1f\\x7f "},
      {"already \\x1b escaped", "already \\x1b escaped"},
      {"", ""},
      // C1 controls, as UTF-8 and as the raw bytes some terminals take for them.
      {"\xc2\x9b" "2J\xc2\x85" "FORGED", "\\xc2\\x9b" "2J\\xc2\\x85" "FORGED"},
      {"\xc2\x80 \xc2\x9f", "\\xc2\\x80 \\xc2\\x9f"},
      {"raw \x9b" "2J and \xff", "raw \\x9b" "2J and \\xff"},
      // Sequences cut short, at the end or by another character, and overlong forms.
      {"cut \xe6\x97", "cut \\xe6\\x97"},
      {"cut \xe6\x97" "x", "cut \\xe6\\x97" "x"},
      {"overlong \xc0\xaf \xe0\x80\xaf \xf0\x80\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf \\xf0\\x80\\x80\\xaf"},
      {"overlong NEL \xe0\x82\x85", "overlong NEL \\xe0\\x82\\x85"},
      {"surrogate \xed\xa0\x80, past U+10FFFF \xf4\x90\x80\x80",
       "surrogate \\xed\\xa0\\x80, past U+10FFFF \\xf4\\x90\\x80\\x80"},
      // Valid UTF-8 of every length is shown as it is: a German and a Japanese name, U+00A0, an
      // emoji.
      {"M\xc3\xbcller \xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xc2\xa0 \xf0\x9f\x98\x80",
       "M\xc3\xbcller \xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xc2\xa0 \xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeControlBytes(c.text), c.shown) << c.shown;
    EXPECT_EQ(HasControlBytes(c.text), c.text != c.shown) << c.shown;
    EXPECT_FALSE(HasControlBytes(EscapeControlBytes(c.text))) << c.shown;
  }
}

}  // namespace
}  // namespace lt
