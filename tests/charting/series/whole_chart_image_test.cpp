// A whole chart control drawn into an offscreen image: title, both axes, a bar series, a
// line series with a null point, a shape line and the legend, checked pixel by pixel.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "charting/chart/custom_chart.h"
#include "charting/engine/axis.h"
#include "charting/series/bar_series.h"
#include "charting/series/line_series.h"
#include "charting/series/shape_series.h"
#include "platform/graphics/bitmap.h"

namespace lt {
namespace {

constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Green = qRgb(0, 128, 0);

class WholeChart : public ::testing::Test {
protected:
  WholeChart() {
    chart.SetBounds(0, 0, 500, 350);
    chart.SetView3D(false);
    chart.Title().SetCaption("Activity");
    chart.BottomAxis()->SetMinMax(-0.5, 5.5);
    chart.LeftAxis()->SetMinMax(0, 10);

    bars = new TBarSeries(&chart);
    bars->SetTitle("Counts");
    bars->SetSeriesColor(clRed);
    bars->Marks().SetVisible(false);
    bars->SetBarWidthPercent(50);
    for (double v : {2, 4, 6, 8, 5, 3}) bars->Add(v);
    bars->SetParentChart(&chart);

    line = new TLineSeries(&chart);
    line->SetTitle("Level");
    line->SetSeriesColor(clBlue);
    for (int i = 0; i < 6; ++i) line->AddXY(i, i == 3 ? 7 : 9 - i % 2);
    line->SetNull(3);
    line->SetParentChart(&chart);

    cursor = new TChartShape(&chart);
    cursor->SetTitle("Cursor");
    cursor->SetStyle(chasVertLine);
    cursor->SetSeriesColor(clGreen);
    cursor->Pen().SetColor(clGreen);
    cursor->SetX0(2.5);
    cursor->SetX1(2.5);
    cursor->SetY0(0);
    cursor->SetY1(10);
    cursor->SetParentChart(&chart);

    bitmap = chart.VodCreateBitmap();
    image = bitmap->Image().convertToFormat(QImage::Format_RGB32);
  }

  // Some pixel of the square of radius R around P has Colour.
  bool Near(TPoint P, QRgb Colour, int R = 1) const {
    for (int y = P.Y - R; y <= P.Y + R; ++y)
      for (int x = P.X - R; x <= P.X + R; ++x)
        if (image.valid(x, y) && image.pixel(x, y) == Colour) return true;
    return false;
  }
  int CountIn(const TRect& R, QRgb Colour) const {
    int count = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) count += image.valid(x, y) && image.pixel(x, y) == Colour;
    return count;
  }
  static TPoint Middle(TPoint A, TPoint B) { return {(A.X + B.X) / 2, (A.Y + B.Y) / 2}; }
  TPoint At(int Index) const { return {line->CalcXPos(Index), line->CalcYPos(Index)}; }

  TChart chart{nullptr};
  TBarSeries* bars = nullptr;
  TLineSeries* line = nullptr;
  TChartShape* cursor = nullptr;
  std::unique_ptr<TBitmap> bitmap;
  QImage image;
};

TEST_F(WholeChart, BarTopsInTheBarColourWithTheBackgroundAbove) {
  for (int i = 0; i < bars->Count(); ++i) {
    const TRect r = bars->CalcBarBounds(i);
    const int x = (r.Left + r.Right) / 2;
    // Away from the line and the shape line, which cross some bars.
    if (Near({x, r.Top + 3}, Blue, 2) || Near({x, r.Top + 3}, Green, 2)) continue;
    EXPECT_EQ(image.pixel(x, r.Top + 3), Red) << "bar " << i;
    EXPECT_NE(image.pixel(x, r.Top - 3), Red) << "above bar " << i;
    EXPECT_EQ(image.pixel(x, r.Bottom - 3), Red) << "foot of bar " << i;
  }
  // The tallest bar is the fourth.
  EXPECT_LT(bars->CalcBarBounds(3).Top, bars->CalcBarBounds(2).Top);
}

TEST_F(WholeChart, TheLineRunsInItsColourAndBreaksAtTheNullPoint) {
  for (int i : {0, 1, 4}) EXPECT_TRUE(Near(Middle(At(i), At(i + 1)), Blue)) << "segment " << i;
  // No line into or out of point 3: the middle of both segments shows no blue.
  EXPECT_FALSE(Near(Middle(At(2), At(3)), Blue, 2));
  EXPECT_FALSE(Near(Middle(At(3), At(4)), Blue, 2));
}

TEST_F(WholeChart, TheShapeLineCrossesTheChartAtItsValue) {
  const int x = chart.BottomAxis()->CalcXPosValue(2.5);
  const TRect column{x, chart.ChartRect.Top + 5, x + 1, chart.ChartRect.Bottom - 5};
  EXPECT_GT(CountIn(column, Green), (column.Bottom - column.Top) * 3 / 4);
}

TEST_F(WholeChart, TitleAxesAndLegendAreDrawnAroundTheSeries) {
  const QRgb black = qRgb(0, 0, 0);
  const TRect& r = chart.ChartRect;
  // The title's text above the chart rectangle.
  EXPECT_GT(CountIn({r.Left, 0, r.Right, r.Top}, black) + CountIn({r.Left, 0, r.Right, r.Top}, Blue), 10);
  // The axis lines along the left and bottom edges, their labels beyond them.
  EXPECT_GT(CountIn({r.Left - 2, r.Top, r.Left + 1, r.Bottom}, black), (r.Bottom - r.Top) * 3 / 4);
  EXPECT_GT(CountIn({r.Left, r.Bottom - 1, r.Right, r.Bottom + 2}, black), (r.Right - r.Left) * 3 / 4);
  EXPECT_GT(CountIn({0, r.Top, r.Left - 4, r.Bottom}, black), 20);
  EXPECT_GT(CountIn({r.Left, r.Bottom + 4, r.Right, chart.Height()}, black), 20);
  // The legend right of the chart rectangle: a symbol in each series' colour.
  const TRect legend{r.Right + 1, 0, chart.Width(), chart.Height()};
  EXPECT_GT(CountIn(legend, Red), 10);
  EXPECT_GT(CountIn(legend, Blue), 3);
  EXPECT_GT(CountIn(legend, Green), 3);
}

}  // namespace
}  // namespace lt
