#pragma once
// The chart the series tests draw on: a flat chart control on the recording canvas
// (400 x 300 unless given; fixed text metrics, 6 pixels a character, lines of 13)
// without legend, title or walls, with the calls one series or one of its points drew
// read back from the canvas's log, and its pixels. The families' set-ups follow it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "charting/chart/chart_fixture.h"
#include "charting/engine/axis.h"
#include "charting/series/bar_series.h"
#include "charting/series/pie_series.h"

namespace lt::test {

class FlatChart : public PaintedChart {
public:
  explicit FlatChart(int Width = 400, int Height = 300);

  // A series of type T named and titled Name on this chart, with the points (i, Values[i]).
  template <class T>
  T* Add(const std::vector<double>& Values, const std::string& Name = "S") {
    auto* series = new T(this);
    series->SetName(Name);
    series->SetTitle(Name);
    series->SetParentChart(this);
    for (std::size_t i = 0; i < Values.size(); ++i) series->AddXY(static_cast<double>(i), Values[i]);
    return series;
  }
  // Both axes on fixed ranges.
  void SetRanges(double XMin, double XMax, double YMin, double YMax);
  // The pixel of an X or Y value (after a paint).
  int Px(double X) const { return BottomAxis()->CalcXPosValue(X); }
  int Py(double Y) const { return LeftAxis()->CalcYPosValue(Y); }

  // The top-level calls of Op (every call when Op is empty) drawn inside the group of the
  // series titled Series, the chart's clipping around it included.
  std::vector<CanvasCall> SeriesCalls(const std::string& Series, std::string_view Op = {}) const;
  // "Op(args)" of SeriesCalls.
  std::vector<std::string> SeriesOps(const std::string& Series, std::string_view Op = {}) const;
  // "Op(args)" of what the series itself drew: its group without the chart's clipping.
  std::vector<std::string> DrawnOps(const std::string& Series) const;
  // The top-level calls drawn for point Index of the series, and their operation names.
  std::vector<CanvasCall> PointCalls(const std::string& Series, int Index) const;
  std::vector<std::string> PointOps(const std::string& Series, int Index) const;
  // The top-level calls of one operation whose brush has Color.
  std::vector<CanvasCall> CallsInColor(std::string_view Op, TColor Color) const;
  // The top-level calls of the log as text (drawing outside a paint).
  std::vector<std::string> Ops() const { return Recording->Ops(0); }

  TColor Pixel(int X, int Y) { return Recording->Surface().Canvas().GetPixel(X, Y); }

  // The repaints asked for (while repainting is on).
  int Invalidations = 0;
  void Invalidate() override {
    if (AutoRepaint) ++Invalidations;
    PaintedChart::Invalidate();
  }
};

// Where point Index of S is on the screen.
inline TPoint At(const TChartSeries& S, int Index) { return {S.CalcXPos(Index), S.CalcYPos(Index)}; }

// Bars on fixed axes with the axes hidden, so the chart rectangle is (13, 13, 387, 287)
// and the bars take no margins: points 0..4 across, values 0..10 upward.
class BarChart : public FlatChart {
public:
  BarChart();
  // A bar series of kind T named Name, marks hidden, with points at 0, 1, 2 ... (across
  // for lying bars).
  template <class T = TBarSeries>
  T* Add(const std::string& Name, const std::vector<double>& Values, TColor Color = clRed) {
    T* series = FlatChart::Add<T>({}, Name);
    series->SetSeriesColor(Color);
    series->Marks().SetVisible(false);
    for (double value : Values) series->Add(value);
    return series;
  }
  // Axes for lying bars: values 0..10 across, points 0..4 upward.
  void LyingAxes() { SetRanges(0, 10, -0.5, 4.5); }
};

// A chart rectangle fixed at (20, 20)-(319, 220) (300 pixel columns), axes hidden and both
// 0..100 unless a test sets them.
class FixedRectChart : public FlatChart {
public:
  FixedRectChart();
};

// Circled series on the flat chart: a pie without marks fills the chart rectangle
// (13, 13, 387, 287), centre (200, 150), radii 187 and 137.
class PieChart : public ::testing::Test {
protected:
  // A pie on the chart, without marks and shadow, holding Values (in Colors when given).
  TPieSeries* AddPie(const std::vector<double>& Values = {}, const std::vector<TColor>& Colors = {});
  TColor Pixel(int X, int Y) { return chart.Pixel(X, Y); }

  FlatChart chart;
};

}  // namespace lt::test
