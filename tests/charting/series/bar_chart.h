#pragma once
// A 400 x 300 chart for bar tests on the recording canvas: flat, no legend, axes hidden
// (so the chart rectangle is (13, 13, 387, 287)) and fixed, so the bars take no margins.

#include <string>
#include <vector>

#include "charting/chart/chart_fixture.h"
#include "charting/series/bar_series.h"

namespace lt::test {

class BarChart {
public:
  BarChart() : Chart(400, 300) {
    Chart.SetView3D(false);
    Chart.SetAxisVisible(false);
    Chart.Legend().SetVisible(false);
    Chart.BottomAxis()->SetMinMax(-0.5, 4.5);
    Chart.LeftAxis()->SetMinMax(0, 10);
  }

  // A series of kind T named Name with points at X (Y for lying bars) 0, 1, 2 ...
  template <class T = TBarSeries>
  T* Add(const std::string& Name, const std::vector<double>& Values, TColor Color = clRed) {
    auto* series = new T(&Chart);
    series->SetName(Name);
    series->SetSeriesColor(Color);
    series->Marks().SetVisible(false);
    Chart.AddSeries(series);
    for (std::size_t i = 0; i < Values.size(); ++i) series->Add(Values[i]);
    return series;
  }

  // Axes for lying bars: values 0..10 across, points 0..4 upward.
  void LyingAxes() {
    Chart.BottomAxis()->SetMinMax(0, 10);
    Chart.LeftAxis()->SetMinMax(-0.5, 4.5);
  }

  void Paint() { Chart.Paint(); }

  // The top-level drawing calls of one point of a series (entities left out).
  std::vector<CanvasCall> PointCalls(const std::string& Series, int Index) const {
    std::vector<CanvasCall> result;
    std::vector<std::string> entities;
    auto inPoint = [&] {
      for (std::size_t i = 0; i + 1 < entities.size(); ++i)
        if (entities[i] == Series && entities[i + 1] == std::to_string(Index)) return true;
      return false;
    };
    for (const CanvasCall& call : Chart.Recording->Log) {
      if (call.Depth != 0) continue;
      if (call.Op == "BeginEntity") entities.push_back(call.Text);
      else if (call.Op == "EndEntity" && !entities.empty()) entities.pop_back();
      else if (inPoint()) result.push_back(call);
    }
    return result;
  }

  // The operation names of PointCalls.
  std::vector<std::string> PointOps(const std::string& Series, int Index) const {
    std::vector<std::string> ops;
    for (const CanvasCall& call : PointCalls(Series, Index)) ops.push_back(call.Op);
    return ops;
  }

  // The calls of one operation whose brush has Color.
  std::vector<CanvasCall> CallsInColor(std::string_view Op, TColor Color) const {
    std::vector<CanvasCall> result;
    for (const CanvasCall& call : Chart.Calls(Op))
      if (call.BrushColor == Color) result.push_back(call);
    return result;
  }

  TColor Pixel(int X, int Y) { return Chart.Recording->Surface().Canvas().GetPixel(X, Y); }

  PaintedChart Chart;
};

}  // namespace lt::test
