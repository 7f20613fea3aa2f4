/*
 * Checks FillSlot, which turns one channel's values over a page into chart points. There is one x
 * per bin, or two for types drawn as a maximum and minimum pair. The y values are bin maxima, and
 * each point carries the label of its bin's start time. The local Fill helper runs the steps in
 * the order a chart does: bins for the page length, labels from the recording's time base, then
 * the fill. SeriesKindFor and BinOfPoint are checked against the same types.
 */
#include <gtest/gtest.h>

#include "app/graphs/chart_times.h"
#include "app/graphs/page_bins.h"
#include "app/graphs/series_fill.h"
#include "graphs_fixture.h"

namespace lt {
namespace {

using test::ChannelSpec;
using test::MakeGraphsRecording;

// What one fill produces: the series points and the bin labels they were given.
struct Filled {
  SeriesPoints points;
  std::vector<std::string> labels;
};

// Fills channel `channel` of the recording for a page.
Filled Fill(const CKVXDataManager& recording, int channel, std::int32_t pageStart, std::int32_t pageLength,
            bool barMode = true) {
  // The labels need the bins, and the fill needs both, so this order is fixed.
  const PageBins bins = ComputeBinEdges(pageLength);
  Filled filled;
  filled.labels = BinLabels(TimeBaseOf(recording), pageStart, bins);
  const ChannelRecord& record = recording.channels[std::size_t(channel)];
  // The second argument is true unless displayMax is exactly 1, as it is for the two-state channel
  // below.
  filled.points = FillSlot(record, record.header.displayMax != 1.0f, barMode, pageStart, bins, filled.labels);
  return filled;
}

TEST(GraphsSeriesFill, TwoStateChannelPlotsOneForAnyPositiveBin) {
  const auto recording = MakeGraphsRecording({{18, {0.0f, 0.5f, 3.0f, 0.0f, -1.0f}, 1.0f}});
  const Filled f = Fill(*recording, 0, 0, 5);
  EXPECT_EQ(f.points.kind, SeriesKind::Bar);
  EXPECT_EQ(f.points.x, (std::vector<double>{0, 1, 2, 3, 4}));
  // Any positive bin plots 1, so 0.5 and 3 both give 1; 0 and −1 give 0.
  EXPECT_EQ(f.points.y, (std::vector<double>{0, 1, 1, 0, 0}));
  EXPECT_EQ(f.points.colour, 0xFF0000);
}

TEST(GraphsSeriesFill, MeasuredChannelPlotsEachBinsMaximumNeverBelowZero) {
  // With 3000 epochs, bin 0 covers epochs 0..2, all −3, so its maximum stays at the starting 0.
  std::vector<float> values(3000, -3.0f);
  values[5] = 42.0f;  // bin 1 (epochs 3..5)
  const auto recording = MakeGraphsRecording({{8, values}});
  const Filled f = Fill(*recording, 0, 0, 3000);
  ASSERT_EQ(f.points.y.size(), 1024u);
  EXPECT_EQ(f.points.y[0], 0.0);
  EXPECT_EQ(f.points.y[1], 42.0);
  // Bin 1 starts three one-minute epochs after the 09:05:00 start.
  EXPECT_EQ(f.labels[1], "03/07/24 09:08:00");  // bin 1 starts at epoch 3
  EXPECT_EQ(f.points.labels[1], f.labels[1]);
}

TEST(GraphsSeriesFill, HighRateChannelsPlotAMaximumAndMinimumPairPerBinOnTheLine) {
  for (std::uint16_t type : {200, 289, 17}) {
    const auto recording = MakeGraphsRecording({{type, {5.0f, 2.0f, -4.0f, 9.0f}}});
    const Filled f = Fill(*recording, 0, 0, 4, /*barMode=*/true);
    EXPECT_EQ(f.points.kind, SeriesKind::Line) << type;
    EXPECT_EQ(f.points.x, (std::vector<double>{0, 0, 1, 1, 2, 2, 3, 3})) << type;
    // Each bin gives its maximum, then its minimum. The bin holding −4 gives 0 as its maximum,
    // because the maximum starts from 0.
    EXPECT_EQ(f.points.y, (std::vector<double>{5, 5, 2, 2, 0, -4, 9, 9})) << type;
    // Both points of a pair carry the same bin label.
    EXPECT_EQ(f.points.labels[2], f.points.labels[3]) << type;
  }
}

TEST(GraphsSeriesFill, SeriesByTypeAndMode) {
  struct Case {
    std::uint16_t type;
    bool barMode;
    SeriesKind kind;
  };
  for (const Case c : {Case{6, false, SeriesKind::Bar}, Case{99, false, SeriesKind::Bar}, Case{8, true, SeriesKind::Bar},
                       Case{8, false, SeriesKind::Line}, Case{202, true, SeriesKind::Line},
                       Case{199, true, SeriesKind::Bar}, Case{290, false, SeriesKind::Line}}) {
    EXPECT_EQ(SeriesKindFor(c.type, c.barMode), c.kind) << c.type << " " << c.barMode;
  }
  // Paired types hold two points per bin, so point 7 falls in bin 3.
  EXPECT_EQ(BinOfPoint(200, 7), 3);  // pairs: half the point index
  EXPECT_EQ(BinOfPoint(8, 7), 7);
  EXPECT_EQ(BinOfPoint(200, -1), -1);  // no point under the mouse is no bin
  EXPECT_EQ(BinOfPoint(17, -1), -1);
  EXPECT_EQ(BinOfPoint(8, -1), -1);
}

TEST(GraphsSeriesFill, EachChannelReadsOnlyItsOwnEpochs) {
  // Channel 1 holds fewer epochs than channel 0: its later bins are empty, not read
  // past its values.
  const auto recording = MakeGraphsRecording({{8, test::Ramp(10)},
                                              {200, {7.0f, 8.0f, 9.0f}}});
  // Ten epochs make 10 one-epoch bins, so the type-200 channel yields 20 paired points.
  const Filled f = Fill(*recording, 1, 0, 10);
  ASSERT_EQ(f.points.y.size(), 20u);
  // Point 4 is the maximum of bin 2, the channel's last value.
  EXPECT_EQ(f.points.y[4], 9.0);
  EXPECT_EQ(f.points.y[6], 0.0);
  // Bin 3 lies past the channel's three values, so its maximum is 0 and its minimum 100000.
  EXPECT_EQ(f.points.y[7], 100000.0);  // minimum of an empty bin
}

}  // namespace
}  // namespace lt
