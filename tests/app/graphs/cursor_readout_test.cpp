/*
 * Tests the texts shown under the cursor for a channel, and the shapes drawn for the cursor and
 * for markers. Each readout case builds a one-channel recording whose second sample holds the
 * value and its valid flag, then reads at index 1.
 */
#include <gtest/gtest.h>

#include "app/graphs/cursor_readout.h"
#include "app/graphs/page_bins.h"
#include "graphs_fixture.h"

namespace lt {
namespace {

struct ReadoutCase {
  std::uint16_t type;
  std::uint16_t channelClass;
  float displayMax;
  float value;
  std::uint8_t valid;
  std::string foot;
  std::string valueLabel;
};

class GraphsCursorReadout : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(GraphsCursorReadout, TextsForTheValueUnderTheCursor) {
  const ReadoutCase c = GetParam();
  const auto recording = test::MakeGraphsRecording(
      {{c.type, {0.0f, c.value}, c.displayMax, c.channelClass,
        {1, c.valid}}});
  const ChannelRecord& channel = recording->channels[0];
  // The flag passed is false exactly when displayMax is 1.
  const SlotReadout readout = ReadCursor(channel, c.displayMax != 1.0f, 1);
  EXPECT_EQ(readout.foot, c.foot);
  EXPECT_EQ(readout.valueLabel, c.valueLabel);
}

constexpr std::uint16_t kAuto = kClassAutoRange;
constexpr std::uint16_t kTwo = kClassTwoState;

// An invalid sample reads "No Data", and a negative value shows as 0.00. Type 67 below 19 shows "<
// 19 C", and type 6 shows "Event" or nothing. Two-state types read Asleep for 1 and Awake for 0.
INSTANTIATE_TEST_SUITE_P(
    Types, GraphsCursorReadout,
    ::testing::Values(ReadoutCase{8, kAuto, 600, 12.5f, 0, "No Data", "No Data"},
                      ReadoutCase{8, kAuto, 600, 12.5f, 1, "Cursor Value => 12.50", "Cursor Value => 12.50"},
                      ReadoutCase{8, kAuto, 600, -3.0f, 1, "Cursor Value =>  0.00", "Cursor Value =>  0.00"},
                      ReadoutCase{67, kAuto, 40, 18.9f, 1, "< 19 C", ""},
                      ReadoutCase{67, kAuto, 40, 36.25f, 1, "36.25", ""},
                      ReadoutCase{16, kAuto, 40, 3.5f, 1, "3.50", ""},
                      ReadoutCase{6, kAuto, 1, 1.0f, 1, "Event", ""},
                      ReadoutCase{6, kAuto, 1, 0.0f, 1, "", ""},
                      ReadoutCase{18, kTwo, 1, 1.0f, 1, "Asleep", ""},
                      ReadoutCase{74, kTwo, 1, 0.0f, 1, "Awake", ""},
                      ReadoutCase{101, kTwo, 1, 1.0f, 1, "Asleep", ""},
                      ReadoutCase{103, kTwo, 1, 0.0f, 1, "Awake", ""},
                      ReadoutCase{102, kAuto, 1, 1.0f, 1, "", ""},
                      ReadoutCase{10, kAuto, 1, 1.0f, 1, "Cursor Value =>  1.00", ""},
                      ReadoutCase{18, kTwo, 1, 1.0f, 0, "No Data", "No Data"}));

// Indexes before 0 or past the last sample read "No Data".
TEST(GraphsCursorReadoutBeyondTheChannel, ReadsNoData) {
  const auto recording = test::MakeGraphsRecording({{8, {1.0f, 2.0f}}});
  EXPECT_EQ(ReadCursor(recording->channels[0], true, 2).foot, "No Data");
  EXPECT_EQ(ReadCursor(recording->channels[0], true, -1).foot, "No Data");
}

// With 3000 points, index 7 spans bins 1..3 and index 0 runs from -1 to 1. Vertically, the cursor
// spans from the left axis minimum to its maximum.
TEST(GraphsCursorShapes, CursorSpansOneBinEitherSideOverTheLeftAxis) {
  const PageBins bins = ComputeBinEdges(3000);
  EXPECT_EQ(CursorShape(bins, 7, 0.0, 600.0), (ShapeLine{1, 0, 3, 600}));
  EXPECT_EQ(CursorShape(bins, 0, 1.0, 5000.0), (ShapeLine{-1, 1, 1, 5000}));
}

// A marker is active while its position lies within the page, from start to start+length with both
// ends included, and -1 means unset. At 150 on page 100..200 it spans bins 49..51 over the upper
// half, 300..600.
TEST(GraphsCursorShapes, MarkersSpanTheUpperHalfWhileOnThePage) {
  const PageBins bins = ComputeBinEdges(100);
  EXPECT_EQ(MarkerShapeFor(150, 100, 100, bins, 600.0), (MarkerShape{true, {49, 300, 51, 600}}));
  EXPECT_EQ(MarkerShapeFor(200, 100, 100, bins, 600.0).active, true);  // the page end still shows
  EXPECT_EQ(MarkerShapeFor(201, 100, 100, bins, 600.0).active, false);
  EXPECT_EQ(MarkerShapeFor(99, 100, 100, bins, 600.0).active, false);
  EXPECT_EQ(MarkerShapeFor(-1, 0, 100, bins, 600.0).active, false);  // unset
}

}  // namespace
}  // namespace lt
