#include <gtest/gtest.h>

#include "recordings/sleep/epoch_ring.h"

namespace lt {
namespace {

// Pushes n words, word k carrying (k % 16) << 12 so that each word is recognisable.
EpochRing RingOf(std::uint32_t n) {
  EpochRing ring;
  for (std::uint32_t k = 0; k < n; ++k) {
    RingPushEpoch(ring);
    RingSetFlagsBack(ring, 0, std::uint16_t((k % 16) << 12), 1);
  }
  return ring;
}

TEST(EpochRing, HeadAndTailWrapAfter181Words) {
  EpochRing ring = RingOf(181);
  EXPECT_EQ(ring.head, 0);
  EXPECT_EQ(ring.tail, 0);
  RingPushEpoch(ring);
  EXPECT_EQ(ring.head, 1);
  EXPECT_EQ(ring.tail, 1);
  EXPECT_EQ(ring.pushed, 182u);
  EXPECT_EQ(RingGetFlagsBack(ring, 0), 0);  // a new word starts empty
}

TEST(EpochRing, WordsBackAcrossTheWrap) {
  EpochRing ring = RingOf(200);
  for (std::uint32_t n : {0u, 1u, 19u, 20u, 180u})
    EXPECT_EQ(RingGetFlagsBack(ring, n), std::uint16_t(((199 - n) % 16) << 12)) << n;
}

TEST(EpochRing, WordsTheRingDoesNotHoldReadAsEmptyAndAreNotChanged) {
  EpochRing ring = RingOf(5);
  EXPECT_EQ(RingGetFlagsBack(ring, 5), 0);
  RingSetFlagsBack(ring, 3, kRingSleep, 10);  // only words 3 and 4 back exist
  EXPECT_EQ(ring.words[5], 0);
  EXPECT_EQ(ring.words[180], 0);
  EXPECT_TRUE(RingGetFlagsBack(ring, 4) & kRingSleep);

  EpochRing full = RingOf(400);
  EXPECT_EQ(RingGetFlagsBack(full, 181), 0);
  EXPECT_EQ(RingGetFlagsBack(full, 1000), 0);
  RingSetActivityBack(full, 181, true);
  RingClearFlagsBack(full, 0, 0xF000, 1000);  // at most the 181 words held
  for (std::uint16_t w : full.words) EXPECT_EQ(w, 0);
}

TEST(EpochRing, FlagOperationsTouchOnlyTheirBits) {
  EpochRing ring = RingOf(3);
  RingSetFlagsBack(ring, 0, 0xFFFF, 3);
  EXPECT_EQ(RingGetFlagsBack(ring, 1), 0xF000);  // the low bits are not flag bits
  RingSetActivityBack(ring, 1, false);
  EXPECT_EQ(RingGetFlagsBack(ring, 1), 0xF000);
  RingSetActivityBack(ring, 1, true);
  EXPECT_EQ(RingGetFlagsBack(ring, 1), 0xF800);
  RingClearFlagsBack(ring, 1, kRingSleep, 1);
  EXPECT_EQ(RingGetFlagsBack(ring, 0), 0xF000);
  EXPECT_EQ(RingGetFlagsBack(ring, 1), 0xB800);
  RingClearFlagsBack(ring, 0, kRingSleep, 0);  // count 0 does nothing
  EXPECT_EQ(RingGetFlagsBack(ring, 0), 0xF000);
}

}  // namespace
}  // namespace lt
