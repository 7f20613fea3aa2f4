/*
 * Tests how epochs and durations become wall-clock seconds and text. The first channel's type
 * chooses whether counts are seconds, samples or units of the epoch length.
 */
#include <gtest/gtest.h>

#include "app/graphs/chart_times.h"
#include "recordings/recorder_time.h"

namespace lt {
namespace {

constexpr std::uint32_t kStart = 1'394'269'500;  // 03/07/24 09:05:00

// Type 8 multiplies, so 100 epochs of 30 give 3000 s. Types 281 and 201 count tenths (100 gives 10
// s) and 200 counts sixteenths (100 gives 6 s, truncated). Types 282 and 202 divide by the epoch
// length, so 100/30 gives 3 and 100/25 gives 4.
TEST(GraphsChartTimes, EpochsAndSamplesBecomeSecondsByTheFirstChannelsType) {
  struct Case {
    std::uint16_t type;
    std::uint32_t epochLength;
    std::int64_t epoch;
    std::uint32_t seconds;
  };
  for (const Case c : {Case{281, 30, 100, 10}, Case{201, 30, 100, 10}, Case{282, 30, 100, 3},
                       Case{202, 25, 100, 4}, Case{200, 30, 100, 6}, Case{8, 30, 100, 3000},
                       Case{8, 60, 0, 0}}) {
    const ChartTimeBase base{kStart, 0, c.type, c.epochLength};
    EXPECT_EQ(EpochSeconds(base, c.epoch), kStart + c.seconds) << c.type;
  }
  // Epoch 2 with an epoch length of 60 falls two minutes after the start.
  EXPECT_EQ(EpochTimeText({kStart, 0, 8, 60}, 2), "03/07/24 09:07:00");
}

TEST(GraphsChartTimes, EndTimeCountsTheDurationAsSamplesOrSeconds) {
  // For type 8 the duration is plain seconds and is not multiplied by the epoch length, so 3600 is
  // one hour.
  EXPECT_EQ(EndTimeText({kStart, 3600, 8, 60}), "03/07/24 10:05:00");   // seconds, not epochs
  EXPECT_EQ(EndTimeText({kStart, 36000, 281, 60}), "03/07/24 10:05:00");  // tenths
  EXPECT_EQ(EndTimeText({kStart, 57600, 200, 60}), "03/07/24 10:05:00");  // sixteenths
  EXPECT_EQ(EndTimeText({kStart, 216000, 282, 60}), "03/07/24 10:05:00");  // per epoch length
}

}  // namespace
}  // namespace lt
