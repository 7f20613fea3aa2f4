/*
 * Runs ParseHeartRateText over a table of texts and compares each case's samples (stamp and rate)
 * and its count of skipped lines. Then it checks that a very long file keeps every line.
 */
#include "recordings/import/heart_rate_file.h"

#include <gtest/gtest.h>

#include <string>

namespace lt {
namespace {

struct Expected {
  std::int64_t unixSeconds;
  std::int32_t rate;
};

TEST(HeartRateFile, ReadsSamplesAndCountsLinesThatHoldNone) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Expected> samples;
    std::size_t skipped;
  };
  // Each case gives the samples expected in order and how many lines are skipped. "not numbers"
  // expects 4 skipped: the header, "abc", "6o" and "1e999", which is out of range. "rate beyond 32
  // bits" is skipped because 4294967296 does not fit an int32. The binary junk string is built
  // with an explicit length of 8 so that its leading NUL byte is kept.
  const Case cases[] = {
      {"empty", "", {}, 0},
      {"lf", "x,100,60\nx,160,61\n", {{100, 60}, {160, 61}}, 0},
      {"crlf", "x,100,60\r\nx,160,61\r\n", {{100, 60}, {160, 61}}, 0},
      {"last line without line end", "x,100,60\nx,160,61", {{100, 60}, {160, 61}}, 0},
      {"decimal stamp cut to whole seconds", "x,100.9,60\nx,-100.9,61\n", {{100, 60}, {-100, 61}}, 0},
      {"blank third field is 0", "x,100,\nx,160, \n", {{100, 0}, {160, 0}}, 0},
      {"rate with decimals read by its whole part", "x,100,72.9\nx,160,-3.5\n", {{100, 72}, {160, -3}}, 0},
      {"extra fields not used", "x,100,60,junk\n", {{100, 60}}, 0},
      {"blank lines are not data", "\n  \nx,100,60\n\n", {{100, 60}}, 0},
      {"too few fields", "x,100\nx\nx,160,61\n", {{160, 61}}, 2},
      {"not numbers", "t,time,rate\nx,abc,60\nx,100,6o\nx,1e999,60\nx,160,61\n", {{160, 61}}, 4},
      {"rate beyond 32 bits", "x,100,4294967296\n", {}, 1},
      {"binary junk", std::string("\x00\x01\xff,\x02,\x03\n", 8) + "x,100,60", {{100, 60}}, 1},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseHeartRateText(c.text);
    // Asserting on the size first stops the loop below from indexing past the parsed samples.
    ASSERT_EQ(parsed.samples.size(), c.samples.size()) << c.name;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      EXPECT_EQ(parsed.samples[i].unixSeconds, c.samples[i].unixSeconds) << c.name << " " << i;
      EXPECT_EQ(parsed.samples[i].rate, c.samples[i].rate) << c.name << " " << i;
    }
    EXPECT_EQ(parsed.skippedLines, c.skipped) << c.name;
  }
}

TEST(HeartRateFile, HoldsMoreSamplesThanTheOldFixedArrays) {
  std::string text;
  // 60'001 lines, with stamps 0, 60, …, 3'600'000.
  for (int i = 0; i < 60'001; ++i) text += "x," + std::to_string(i * 60) + ",70\n";
  const auto parsed = ParseHeartRateText(text);
  ASSERT_EQ(parsed.samples.size(), 60'001u);
  EXPECT_EQ(parsed.samples.back().unixSeconds, 60'000 * 60);
}

}  // namespace
}  // namespace lt
