/*
 * Checks how ComputeBinEdges cuts a page of epochs into at most 1024 bins of whole epochs, and how
 * a bin's values reduce to one maximum or minimum. Each BinCase gives a page length, the expected
 * bin count, how many leading bins take one extra epoch, and the base width. The parameterised
 * test walks every pair of adjacent edges to check each width.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/graphs/page_bins.h"

namespace lt {
namespace {

// One expected split: the first longerBins bins span step + 1 epochs and the rest span step.
struct BinCase {
  int pageLength;
  int points;
  int longerBins;   // bins holding step + 1 epochs
  int step;
};

class PageBinEdges : public ::testing::TestWithParam<BinCase> {};

TEST_P(PageBinEdges, CutThePageIntoBinsOfWholeEpochs) {
  const BinCase c = GetParam();
  const PageBins bins = ComputeBinEdges(c.pageLength);
  ASSERT_EQ(bins.pointsPerPage, c.points);
  EXPECT_EQ(bins.edges[0], 0);
  // The edges array holds points + 1 entries, so this index is the closing edge.
  EXPECT_EQ(bins.edges[std::size_t(c.points)], c.pageLength);  // the last bin closes the page
  for (int b = 0; b < c.points; ++b) {
    const int width = bins.edges[std::size_t(b) + 1] - bins.edges[std::size_t(b)];
    ASSERT_EQ(width, c.step + (b < c.longerBins ? 1 : 0)) << "bin " << b;
  }
}

// For 3000 epochs, 3000 − 2 × 1024 = 952 bins take a third epoch: 952 × 3 + 72 × 2 = 3000.
INSTANTIATE_TEST_SUITE_P(PageLengths, PageBinEdges,
                         ::testing::Values(BinCase{100, 100, 0, 1},       // one page of one-epoch bins
                                           BinCase{3000, 1024, 952, 2},   // 952 of 3 epochs, 72 of 2
                                           BinCase{1023, 1023, 0, 1},     // just below: one epoch each
                                           BinCase{1024, 1024, 0, 1},     // exactly 1024 bins
                                           BinCase{2048, 1024, 0, 2},
                                           BinCase{127, 127, 0, 1},
                                           BinCase{1, 1, 0, 1}));

TEST(PageBinOfOffset, FindsTheBinHoldingAnOffset) {
  const PageBins bins = ComputeBinEdges(3000);
  EXPECT_EQ(bins.BinOfOffset(0), 0);
  EXPECT_EQ(bins.BinOfOffset(2), 0);
  EXPECT_EQ(bins.BinOfOffset(3), 1);
  EXPECT_EQ(bins.BinOfOffset(951 * 3 + 2), 951);
  // Bins 0 to 951 cover offsets 0 to 2855, so 2856 opens bin 952.
  EXPECT_EQ(bins.BinOfOffset(952 * 3), 952);       // first two-epoch bin
  EXPECT_EQ(bins.BinOfOffset(2999), 1023);
  EXPECT_EQ(bins.BinOfOffset(3000), 1023);         // the page end still counts as the last bin
  EXPECT_EQ(bins.BinOfOffset(-1), -1);
}

// The maximum starts from 0 and the minimum from 100000, so all-negative values give a maximum of
// 0 and an empty range returns both starting values.
TEST(PageBinValues, MaximumFromZeroMinimumFromOneHundredThousand) {
  const std::vector<float> values{-5.0f, -2.0f, 3.0f, 7.0f, 2.0f};
  EXPECT_EQ(BinMaximum(values, 0, 2), 0.0f);       // all negative: 0
  EXPECT_EQ(BinMinimum(values, 0, 2), -5.0f);
  EXPECT_EQ(BinMaximum(values, 2, 5), 7.0f);
  EXPECT_EQ(BinMinimum(values, 2, 5), 2.0f);
  EXPECT_EQ(BinMaximum(values, 3, 3), 0.0f);       // empty bin
  EXPECT_EQ(BinMinimum(values, 3, 3), 100000.0f);
}

TEST(PageBinValues, EpochsBeyondTheChannelCountAsAbsent) {
  const std::vector<float> values{4.0f, 9.0f};
  // The range 1..10 reads only the value at index 1; indices past the vector's end add nothing.
  EXPECT_EQ(BinMaximum(values, 1, 10), 9.0f);
  EXPECT_EQ(BinMaximum(values, 2, 10), 0.0f);
  EXPECT_EQ(BinMinimum(values, 2, 10), 100000.0f);
}

}  // namespace
}  // namespace lt
