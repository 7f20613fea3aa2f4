#include <string>

#include <gtest/gtest.h>

#include "recordings/sleep/sleep_blocks.h"

namespace lt {
namespace {

// Feeds words the way the scoring does: push, set the word's bits, and for every
// epoch index above 60 analyse the word 60 back (epoch number = epoch index).
struct BlockDriver {
  BlockState state;
  EpochRing ring;
  std::uint32_t index = 0;

  BlockDriver() { BlockInit(state, ring); }

  // 'o' off wrist, 'w' on wrist awake, 's' on wrist asleep, 'a' awake with activity.
  void Feed(char c, int times = 1) {
    for (int k = 0; k < times; ++k) {
      BlockPushEpoch(state, ring);
      const std::uint16_t bits = c == 'o'   ? 0
                                 : c == 's' ? kRingOnWrist | kRingSleep
                                            : kRingOnWrist;
      RingSetFlagsBack(ring, 0, bits, 1);
      RingSetActivityBack(ring, 0, c == 'a');
      if (index > 60) BlockStep(state, ring, 60);
      ++index;
    }
  }
  // Feeds until the epoch with the given index has been analysed.
  void AnalyseUpTo(std::uint32_t epoch, char filler = 'w') {
    while (index <= epoch + 60) Feed(filler);
  }
};

TEST(SleepBlocks, BlockInitResetsEveryField) {
  BlockState state;
  EpochRing ring;
  state.lastFullSleep = 7;
  state.lastActive = 8;
  state.durationSnapshot = 9;
  state.blocks = 3;
  state.awakenings[5] = 4;
  RingPushEpoch(ring);
  BlockInit(state, ring);
  EXPECT_EQ(state.lastFullSleep, 0u);
  EXPECT_EQ(state.lastActive, 0u);
  EXPECT_EQ(state.durationSnapshot, 0u);
  EXPECT_EQ(state.blocks, 0);
  EXPECT_EQ(state.awakenings[5], 0u);
  EXPECT_EQ(state.inBed[59], kNoEpoch);
  EXPECT_EQ(state.sleepStart[0], kNoEpoch);
  EXPECT_EQ(ring.pushed, 0u);
}

TEST(SleepBlocks, OnsetAfterAGapComesAtThe20thOnWristEpoch) {
  BlockDriver d;
  d.Feed('o', 70);  // epochs 0..69 off the wrist
  d.AnalyseUpTo(88, 's');
  EXPECT_FALSE(d.state.flags & kBlockInside);
  d.AnalyseUpTo(89, 's');  // the 20th on-wrist epoch
  EXPECT_TRUE(d.state.flags & kBlockInside);
  EXPECT_TRUE(d.state.flags & kBlockOpen);
  EXPECT_EQ(d.state.blockSleep, 20u);
  EXPECT_EQ(d.state.sleepStart[0], 89u - 23u);
  EXPECT_EQ(d.state.inBed[0], 0u);  // no activity seen yet
}

TEST(SleepBlocks, ABlockEndsWhenItsLast60EpochsHoldFiveSleepEpochs) {
  for (int gap : {9, 11}) {  // 6 or 5 sleep epochs in every 60-epoch window
    BlockDriver d;
    d.Feed('w', 10);
    d.Feed('s', 100);
    for (int k = 0; k < 30; ++k) {  // the analysed epoch stays inside this pattern
      d.Feed('w', gap);
      d.Feed('s');
    }
    const bool ended = !(d.state.flags & kBlockInside);
    EXPECT_EQ(ended, gap == 11) << gap;
    EXPECT_EQ(d.state.blocks, gap == 11 ? 1 : 0) << gap;
  }
}

TEST(SleepBlocks, ValidNeverExceeds121) {
  BlockDriver d;
  for (int k = 0; k < 500; ++k) {
    d.Feed(k % 7 ? 's' : 'w');
    EXPECT_LE(d.state.valid, 121);
  }
  EXPECT_EQ(d.state.valid, 121);
}

TEST(SleepBlocks, WithoutActivityTheOutOfBedScanRunsToTheAnalysedEpoch) {
  BlockDriver d;
  d.Feed('w', 10);
  d.Feed('s', 100);
  d.Feed('w', 200);
  BlockFinish(d.state, d.ring);
  ASSERT_EQ(d.state.blocks, 1);
  EXPECT_EQ(d.state.lastActive, 0u);
  EXPECT_EQ(d.state.sleepEnd[0], 109u);
  // The block ends at the 55th wake epoch, when 5 sleep epochs are left in the window.
  EXPECT_EQ(d.state.outOfBed[0], 164u);
  EXPECT_EQ(d.state.sleepDuration[0], 100u);
  // Onset at epoch 27 with 18 sleep epochs in the 20-epoch window.
  EXPECT_EQ(d.state.sleepStart[0], 6u);
  EXPECT_EQ(d.state.awakenings[0], 1u);  // the wake stretch that ends it
}

TEST(SleepBlocks, OutOfBedScanStopsAtTheRingsEnd) {
  // The last full sleep window lies far more than 181 epochs before the block's end:
  // sleep, a little wake, then a gap of 120 epochs and a long awake stretch.
  for (char tail : {'w', 'o'}) {
    BlockDriver d;
    d.Feed('w', 10);
    d.Feed('s', 100);
    d.Feed('w', 10);
    d.Feed('o', 120);
    d.Feed(tail, 150);
    BlockFinish(d.state, d.ring);
    ASSERT_EQ(d.state.blocks, 1) << tail;
    EXPECT_EQ(d.state.sleepEnd[0], 109u);
    EXPECT_GE(d.state.outOfBed[0], d.state.sleepEnd[0]);
    EXPECT_LE(d.state.outOfBed[0], d.state.epoch);
  }
}

TEST(SleepBlocks, ShortGapContinuesTheBlockCountingTheGapAsSleep) {
  BlockDriver d;
  d.Feed('w', 10);
  d.Feed('s', 100);
  d.Feed('o', 30);
  d.Feed('s', 100);
  d.Feed('w', 100);
  BlockFinish(d.state, d.ring);
  ASSERT_EQ(d.state.blocks, 1);
  EXPECT_EQ(d.state.sleepEnd[0], 239u);  // the end of the second sleep stretch
  EXPECT_EQ(d.state.sleepDuration[0], 100u + 30u + 100u);
}

TEST(SleepBlocks, AGapOfMoreThan120EpochsDropsTheInterruptedBlock) {
  for (int gap : {120, 121}) {
    BlockDriver d;
    d.Feed('w', 10);
    d.Feed('s', 100);   // onset at epoch 27, last full window at 109
    d.Feed('o', gap);
    d.Feed('w', 100);   // no onset after the gap: the stretch ends at its 60th epoch
    BlockFinish(d.state, d.ring);
    ASSERT_EQ(d.state.blocks, gap == 120 ? 1 : 0) << gap;
    if (gap == 120) {
      EXPECT_EQ(d.state.sleepStart[0], 6u);
      EXPECT_EQ(d.state.sleepEnd[0], 109u);
      EXPECT_EQ(d.state.sleepDuration[0], 100u);
    }
  }
}

TEST(SleepBlocks, FinishAnalysesTheLastSteppedEpochOnceMore) {
  // 110 epochs: the steps analyse epochs 1..49; the finish analyses epoch 49's word again
  // as epoch 50 and then the words of epochs 50..109 as epochs 51..110.
  BlockDriver d;
  d.Feed('w', 10);
  d.Feed('s', 100);
  EXPECT_EQ(d.state.epoch, 49u);
  EXPECT_EQ(d.state.pending, 61u);
  BlockFinish(d.state, d.ring);
  EXPECT_EQ(d.state.epoch, 110u);
  ASSERT_EQ(d.state.blocks, 1);
  EXPECT_EQ(d.state.sleepStart[0], 6u);
  EXPECT_EQ(d.state.sleepEnd[0], 110u);
  EXPECT_EQ(d.state.outOfBed[0], 110u);
  EXPECT_EQ(d.state.sleepDuration[0], 101u);  // 18 at the onset, then 83 more analysed sleep epochs
}

TEST(SleepBlocks, AfterSixtyBlocksFurtherBlocksAreNeitherStoredNorCounted) {
  // 62 nights of 25 sleep epochs and 70 wake ones: each onset comes at the 18th sleep
  // epoch, each end at the 55th wake epoch.
  BlockDriver d;
  d.Feed('w', 10);
  for (int night = 0; night < 62; ++night) {
    d.Feed('s', 25);
    d.Feed('w', 70);
  }
  BlockFinish(d.state, d.ring);
  ASSERT_EQ(d.state.blocks, 60);
  // The first slot is checked too: the untracked blocks must not spill into it.
  for (std::uint32_t b : {0u, 59u}) {
    EXPECT_EQ(d.state.sleepStart[b], 95 * b + 6) << b;
    EXPECT_EQ(d.state.sleepEnd[b], 95 * b + 34) << b;
    EXPECT_EQ(d.state.sleepDuration[b], 25u) << b;
    EXPECT_EQ(d.state.awakenings[b], 1u) << b;
  }
}

TEST(SleepBlocks, BlocksAfterSixtyFiveThousandEpochsKeepTheirPositions) {
  BlockDriver d;
  d.Feed('w', 70000);
  d.Feed('s', 100);
  d.Feed('w', 200);
  BlockFinish(d.state, d.ring);
  ASSERT_EQ(d.state.blocks, 1);
  EXPECT_EQ(d.state.sleepStart[0], 70017u - 18u - 3u);  // onset at the 18th sleep epoch
  EXPECT_EQ(d.state.sleepEnd[0], 70099u);
  EXPECT_EQ(d.ring.pushed, 70300u);
}

TEST(SleepBlocks, RecordingsOfAFewEpochsFindNoBlock) {
  for (int n : {0, 1, 3, 6}) {
    BlockDriver d;
    d.Feed('s', n);
    BlockFinish(d.state, d.ring);
    EXPECT_EQ(d.state.blocks, 0) << n;
  }
}

}  // namespace
}  // namespace lt
