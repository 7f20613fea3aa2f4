#include "recordings/import/smartwatch_export.h"

#include <gtest/gtest.h>

#include <string>

namespace lt {
namespace {

const std::string kHead = "Apple Watch export\nversion\n1.5\nsubject\n2019-08-16 10:30:05\nactivity,life\n";

TEST(SmartwatchExport, ReadsStartAndRecords) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<float> activity, life;
    std::size_t skipped;
  };
  const Case cases[] = {
      {"six lines only", kHead, {}, {}, 0},
      {"lf", kHead + "12,3\n0,0\n", {12, 0}, {3, 0}, 0},
      {"crlf", "a\r\nb\r\n1.5\r\nd\r\n2019-08-16 10:30:05\r\nf\r\n12,3\r\n7,1\r\n", {12, 7}, {3, 1}, 0},
      {"last line without line end", kHead + "12,3\n7,1", {12, 7}, {3, 1}, 0},
      {"blanks around fields", kHead + " 12 , 3 \n", {12}, {3}, 0},
      {"extra fields not used", kHead + "12,3,99\n", {12}, {3}, 0},
      {"blank lines are not data", kHead + "\n12,3\n\n", {12}, {3}, 0},
      {"too few fields", kHead + "12\n12,3\n", {12}, {3}, 1},
      {"not numbers", kHead + "a,b\n12,x\n1.5,2\n12,3\n", {12}, {3}, 3},
      {"binary junk", kHead + std::string("\x00\xff,\x01\n", 5) + "12,3\n", {12}, {3}, 1},
      {"negative counts kept", kHead + "-4,2\n", {-4}, {2}, 0},
  };
  for (const auto& c : cases) {
    const auto r = ParseSmartwatchExport(c.text);
    ASSERT_TRUE(r.value) << c.name << ": " << r.error;
    EXPECT_EQ(r.value->activity, c.activity) << c.name;
    EXPECT_EQ(r.value->lifeActivity, c.life) << c.name;
    EXPECT_EQ(r.value->skippedLines, c.skipped) << c.name;
    const auto& s = r.value->start;
    EXPECT_EQ((std::vector<int>{s.year, s.month, s.day, s.hour, s.minute, s.second}),
              (std::vector<int>{2019, 8, 16, 10, 30, 5}))
        << c.name;
  }
}

TEST(SmartwatchExport, StartLineMayCarryAZone) {
  const auto r = ParseSmartwatchExport("a\nb\n1\nd\n2020-2-29 9:05:00 -0700\nf\n");
  ASSERT_TRUE(r.value) << r.error;
  EXPECT_EQ(r.value->start.month, 2);
  EXPECT_EQ(r.value->start.day, 29);
  EXPECT_EQ(r.value->start.hour, 9);
}

TEST(SmartwatchExport, RefusesAFileWithoutAValidStart) {
  const char* bad[] = {
      "",
      "a\nb\nc\nd\n",                       // ends before line 5
      "a\nb\nc\nd\n\nf\n1,2\n",             // blank start
      "a\nb\nc\nd\n2019-08-16\nf\n",        // no time
      "a\nb\nc\nd\n2019/08/16 10:30:05\nf\n",
      "a\nb\nc\nd\n2019-13-16 10:30:05\nf\n",
      "a\nb\nc\nd\n2019-08-16 24:00:00\nf\n",
      "a\nb\nc\nd\n2019-08-16 10:60:00\nf\n",
      "a\nb\nc\nd\n2019-08-x 10:30:05\nf\n",
      "\x01\x02\xff\n\x00\n\n\n\xfe\xfe\n",
  };
  for (const char* text : bad) {
    const auto r = ParseSmartwatchExport(text);
    EXPECT_FALSE(r.value) << text;
    EXPECT_EQ(r.error, kSmartwatchNoStartText) << text;
  }
}

}  // namespace
}  // namespace lt
