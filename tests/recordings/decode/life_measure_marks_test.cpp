/*
 * A randomized check that LifeMeasureMarks, given records one by one through Add and then played
 * back through Apply, yields ranges that never overlap and that write the same values as applying
 * each record immediately over [first, stored).
 */
#include "recordings/decode/life_measure_marks.h"

#include <gtest/gtest.h>

#include <random>

namespace lt {
namespace {

// Applying the marks at the end gives what applying each record as it came gives.
TEST(LifeMeasureMarks, MatchRecordsAppliedOneAfterAnother) {
  std::mt19937 random(7);
  for (int run = 0; run < 200; ++run) {
    const std::uint32_t capacity = 1 + random() % 50;
    std::vector<float> direct(capacity, -1.0f), marked(capacity, -1.0f);
    LifeMeasureMarks marks;
    std::uint32_t stored = 0;
    for (int record = 0; record < 30; ++record) {
      stored = std::min<std::uint32_t>(capacity, stored + random() % 4);
      // One start in eight lies in 0xFFFFFFF0 to 0xFFFFFFFF, and the rest go up to capacity + 4,
      // so starts at or past the stored count must give empty ranges.
      const std::uint32_t first = random() % 8 == 0 ? 0xFFFFFFF0u + random() % 16 : random() % (capacity + 5);
      const float value = random() % 2 ? 0.0f : 10000.0f;
      // Later records overwrite earlier ones, so the last value written to an epoch wins.
      for (std::uint32_t k = first; k < stored; ++k) direct[k] = value;
      marks.Add(first, stored, value);
    }
    marks.Apply([&](std::uint32_t first, std::uint32_t end, float value) {
      for (std::uint32_t k = first; k < end; ++k) {
        EXPECT_EQ(marked[k], -1.0f) << "ranges overlap";
        marked[k] = value;
      }
    });
    ASSERT_EQ(marked, direct) << run;
    // However many records arrive, the marks kept never outnumber the epochs.
    EXPECT_LE(marks.size(), capacity);
  }
}

}  // namespace
}  // namespace lt
