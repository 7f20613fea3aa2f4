// The points of a series in the "Data" block: its layout byte for byte, what the
// content flags say, horizontal series, and blocks that cannot be right.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "charting/chart/custom_chart.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/series/bar_series.h"
#include "charting/series/line_series.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/streaming.h"

namespace lt::test {
namespace {

using Data = std::vector<std::uint8_t>;

// Runs the series' own WriteData into an empty buffer, so each test sees the raw "Data" block: a
// flags byte, a four-byte point count, then one record per point.
Data Written(TChartSeries& Series) {
  Data data;
  Series.WriteData(data);
  return data;
}

// The bytes are little-endian, so byte At is the lowest. The top byte is widened to 32 unsigned
// bits before the shift by 24, so a byte of 0x80 or more lands in the sign bit instead of
// overflowing int. Bytes At to At + 3 must exist.
std::int32_t Int32At(const Data& D, std::size_t At) {
  return static_cast<std::int32_t>(D[At] | (D[At + 1] << 8) | (D[At + 2] << 16) |
                                   (static_cast<std::uint32_t>(D[At + 3]) << 24));
}

// Rebuilds a little-endian double. The loop starts at the highest byte, At + 7, and shifts each
// lower byte in beneath it, so byte At ends lowest; bit_cast then reads the 64 bits as the double.
double DoubleAt(const Data& D, std::size_t At) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | D[At + static_cast<std::size_t>(i)];
  return std::bit_cast<double>(bits);
}

TEST(SeriesData, PlainPointsTakeFiveBytesAndTheirYValues) {
  TLineSeries series(nullptr);
  for (int i = 0; i < 10; ++i) series.AddXY(i, i * 10);
  Data data = Written(series);
  // Ten points whose X equals their index store no X: 5 header bytes plus 8 bytes of Y each gives
  // 85, and the Y of point 3 starts at 5 + 8 * 3.
  ASSERT_EQ(data.size(), 85u);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(Int32At(data, 1), 10);
  EXPECT_EQ(DoubleAt(data, 5 + 8 * 3), 30);

  // Once one X leaves its index, scXValues is set and every record holds X then Y, 16 bytes each:
  // point 4 starts at 5 + 64 with X 2.5, and its Y 40 follows 8 bytes on.
  series.SetXValue(4, 2.5);
  data = Written(series);
  EXPECT_EQ(data[0], scXValues);
  EXPECT_EQ(data.size(), 5u + 10 * 16);
  EXPECT_EQ(DoubleAt(data, 5 + 16 * 4), 2.5);
  EXPECT_EQ(DoubleAt(data, 5 + 16 * 4 + 8), 40);

  TLineSeries back(nullptr);
  back.ReadData(data);
  EXPECT_TRUE(back.HasManualData);
  ASSERT_EQ(back.Count(), 10);
  EXPECT_EQ(back.GetxValue(3), 2.5);  // X order puts the moved point in its place
  EXPECT_EQ(back.GetyValue(3), 40);
}

TEST(SeriesData, ColoursLabelsAndFurtherFlags) {
  TLineSeries series(nullptr);
  series.SetSeriesColor(clRed);
  series.AddXY(0, 1, "", clRed);  // the series' own colour sets no flag by itself
  series.AddXY(1, 2);
  EXPECT_EQ(Written(series)[0], 0);
  // A 300-character label in another colour sets both flags. Each record is then Y (8), colour
  // (4), label length (1) and the label's characters, so with two empty labels before it, point 2
  // starts at 5 + 13 * 2 = 31.
  series.AddXY(2, 3, std::string(300, 'x'), clBlue);
  const Data data = Written(series);
  EXPECT_EQ(data[0], scColors | scLabels);
  // Point 2: Y, colour, label length 300 mod 256 and its first 44 characters.
  const std::size_t record = 5 + (8 + 4 + 1) * 2;
  EXPECT_EQ(Int32At(data, record + 8), clBlue);
  EXPECT_EQ(data[record + 12], 44);
  // The length byte holds 300 mod 256 = 44 and only 44 characters follow, so the block ends at 31
  // + 13 + 44 = 88 bytes.
  EXPECT_EQ(data.size(), record + 13 + 44);

  TLineSeries back(nullptr);
  back.ReadData(data);
  EXPECT_EQ(back.GetValueColor(2), clBlue);
  EXPECT_EQ(back.GetXLabel(2), std::string(44, 'x'));
}

// The X values are out of order (7, 9, 4). After the round trip each index holds the same X and Y
// as the source, so the block carries both values unswapped for a horizontal series.
TEST(SeriesData, HorizontalSeriesComeBackAsWritten) {
  THorizBarSeries series(nullptr);
  series.AddXY(7, 0);
  series.AddXY(9, 1);
  series.AddXY(4, 2.5);
  THorizBarSeries back(nullptr);
  back.ReadData(Written(series));
  ASSERT_EQ(back.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.GetxValue(i), series.GetxValue(i));
    EXPECT_EQ(back.GetyValue(i), series.GetyValue(i));
  }
}

TEST(SeriesData, MarkPositionsTravelWithEveryPoint) {
  TLineSeries series(nullptr);
  series.AddXY(0, 1);
  series.AddXY(1, 2);
  TSeriesMarkPosition position;
  position.ArrowStart = {1, 2};
  position.ArrowEnd = {3, 4};
  position.LeftTop = {5, 6};
  position.Width = 7;
  position.Height = 8;
  series.Marks().Positions().Put(1, position);
  const Data data = Written(series);
  EXPECT_EQ(data[0], scMarkPositions);
  // One custom position makes each record carry a position: 8 bytes of Y plus 34, for point 0 as
  // well, giving 5 + 2 * 42 = 89.
  EXPECT_EQ(data.size(), 5u + 2 * (8 + 34));
  TLineSeries back(nullptr);
  back.ReadData(data);
  const TSeriesMarkPosition* read = back.Marks().Positions().Get(1);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->Custom);
  EXPECT_EQ(read->LeftTop, (TPoint{5, 6}));
  EXPECT_EQ(read->Width, 7);
  EXPECT_EQ(read->Height, 8);
  EXPECT_FALSE(back.Marks().Positions().Get(0)->Custom);
}

TEST(SeriesData, BlocksThatCannotBeRightAreRefusedBeforeAnyPointIsMade) {
  TLineSeries series(nullptr);
  for (int i = 0; i < 3; ++i) series.AddXY(i, i);
  const Data good = Written(series);
  struct Case {
    const char* what;
    Data data;
  };
  Data hugeCount = good;
  // This count is 0x7FFFFFFF, the largest int32, far more points than the 29 bytes of the block
  // hold.
  hugeCount[1] = hugeCount[2] = hugeCount[3] = 0xFF;
  hugeCount[4] = 0x7F;
  Data negative = good;
  // A high byte of 0x80 turns the count of 3 negative.
  negative[4] = 0x80;
  // Flags, count 1, eight bytes of Y, then a label length of 9 with only one character after it.
  Data labelPastEnd{scLabels, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 'a'};
  for (const Case& c : {Case{"empty", {}}, Case{"cut short", Data(good.begin(), good.end() - 1)},
                        Case{"count beyond the block", hugeCount}, Case{"negative count", negative},
                        Case{"label past the end", labelPastEnd}}) {
    TLineSeries back(nullptr);
    back.AddXY(5, 5);
    // Each bad block throws EReadError, and the series, which already held a point, is left
    // outside any update.
    EXPECT_THROW(back.ReadData(c.data), EReadError) << c.what;
    EXPECT_FALSE(back.UpdateInProgress()) << c.what;
  }
}

TEST(SeriesData, WrittenOnlyWhenTheSeriesHoldsItsOwnPoints) {
  TLineSeries series(nullptr);
  series.AddXY(0, 1);
  auto hasData = [&series] {
    TWriter writer;
    writer.WriteProperties(series);
    const Data& d = writer.Data();
    const std::string name = "\x04" "Data";
    return std::search(d.begin(), d.end(), name.begin(), name.end()) != d.end();
  };
  // hasData looks for the name "Data" after its length byte 4. Points added in code are not
  // stored, but manual data is. NeverStoreData then suppresses it, and AlwaysStoreData wins over
  // NeverStoreData.
  EXPECT_FALSE(hasData());
  series.HasManualData = true;
  EXPECT_TRUE(hasData());
  series.NeverStoreData = true;
  EXPECT_FALSE(hasData());
  series.AlwaysStoreData = true;
  EXPECT_TRUE(hasData());
}

TEST(SeriesData, IdentifierAndStyleStreamWhenSet) {
  TLineSeries series(nullptr);
  series.SetIdentifier("id7");
  series.SetStyle(tssIsTemplate | tssHideDataSource);
  TWriter writer;
  writer.WriteProperties(series);
  TLineSeries back(nullptr);
  TReader reader(writer.Data());
  while (!reader.AtEnd()) reader.ReadProperty(back);
  EXPECT_EQ(back.Identifier(), "id7");
  EXPECT_EQ(back.Style(), tssIsTemplate | tssHideDataSource);
  // Unknown style bits are dropped.
  TWriter bits;
  bits.WritePropName("Style");
  bits.WriteInteger(0xFF);
  TReader bitsReader(bits.Data());
  bitsReader.ReadProperty(back);
  EXPECT_EQ(back.Style(), 0x3Fu);
}

}  // namespace
}  // namespace lt::test
