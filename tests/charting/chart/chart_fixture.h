#pragma once
// A chart control for tests: paints through a recording canvas of a fixed size (fixed
// text metrics: 6 pixels a character, lines of 13 at the default font), exposes the
// mouse entry points and remembers the chart rectangle at the start of each paint.

#include <memory>
#include <string>
#include <vector>

#include "charting/chart/custom_chart.h"
#include "test_chart.h"

namespace lt::test {

class PaintedChart : public TChart {
public:
  explicit PaintedChart(int Width = 400, int Height = 300, TComponent* AOwner = nullptr);

  EntityCanvas* Recording = nullptr;
  // The chart rectangle as the paint starts, before titles and legend take their room.
  TRect StartRect{};

  // One paint onto the recording canvas (its log cleared first).
  void Paint();
  // The canvas calls of one operation at the top level of the log.
  std::vector<CanvasCall> Calls(std::string_view Op) const;
  // The texts drawn, in order, with where they were drawn ("text@x,y").
  std::vector<std::string> Texts() const;
  // The named groups of the drawing, in order.
  std::vector<std::string> Entities() const;

  // A series of the test kind on this chart, titled and (for points) filled with values.
  LogSeries* AddLogSeries(const std::string& Name, std::vector<double> Values = {});

  using TCustomChart::DoMouseWheel;
  using TCustomChart::DoMouseWheelDown;
  using TCustomChart::DoMouseWheelUp;
  using TCustomChart::MouseDown;
  using TCustomChart::MouseMove;
  using TCustomChart::MouseUp;
};

}  // namespace lt::test
