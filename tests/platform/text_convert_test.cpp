/*
 * Tests the text conversion helpers and the colour name table: integer parsing and its error
 * message, case-insensitive comparison, upper-casing, trimming, and conversion between colour
 * values, identifiers and strings.
 */
#include <gtest/gtest.h>

#include "platform/classes/exceptions.h"
#include "platform/graphics/color_names.h"
#include "platform/text_convert.h"

namespace lt {
namespace {

TEST(TextConvert, StrToIntReadsDecimalAndHexadecimal) {
  EXPECT_EQ(StrToInt("12"), 12);
  EXPECT_EQ(StrToInt(" -7 "), -7);
  EXPECT_EQ(StrToInt("+4"), 4);
  EXPECT_EQ(StrToInt("$FF"), 255);
  EXPECT_EQ(StrToInt("0x10"), 16);
  // A hex value that fills 32 bits reads back as a signed int, so all ones gives -1.
  EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  // Each bad string, including values beyond 32 bits, must throw EConvertError quoting the input.
  for (const char* bad : {"", "abc", "--5", "+-5", "12a", "$", "99999999999", "$1FFFFFFFF"}) {
    try {
      StrToInt(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

TEST(TextConvert, CaseAndBlanks) {
  EXPECT_TRUE(SameText("clRed", "CLRED"));
  EXPECT_FALSE(SameText("clRed", "clRe"));
  EXPECT_EQ(UpperCase("<font size=+2>"), "<FONT SIZE=+2>");
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
}

TEST(ColorNames, IdentifiersAndNumbers) {
  EXPECT_EQ(ColorToIdent(clRed), "clRed");
  EXPECT_EQ(ColorToIdent(clBtnFace), "clBtnFace");
  EXPECT_EQ(ColorToIdent(0x123456), std::nullopt);
  EXPECT_EQ(IdentToColor("CLWINDOWTEXT"), clWindowText);
  EXPECT_EQ(IdentToColor("clPink"), std::nullopt);
  EXPECT_EQ(ColorToString(clNone), "clNone");
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  EXPECT_EQ(StringToColor("clYellow"), clYellow);
  EXPECT_EQ(StringToColor("$0000FF"), clRed);
  // A signed decimal string reaches a colour with a negative value, here clWindowText.
  EXPECT_EQ(StringToColor("-2147483640"), clWindowText);
  EXPECT_THROW(StringToColor("pink"), EConvertError);
}

}  // namespace
}  // namespace lt
