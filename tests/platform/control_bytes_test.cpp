// Text from outside in a line of standard error or of a log: every control byte is written out,
// nothing else changes, and text already escaped stays as it is.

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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeControlBytes(c.text), c.shown) << c.shown;
    EXPECT_EQ(HasControlBytes(c.text), c.text != c.shown) << c.shown;
    EXPECT_FALSE(HasControlBytes(EscapeControlBytes(c.text))) << c.shown;
  }
}

}  // namespace
}  // namespace lt
