#pragma once
// A 2D chart for series tests: its chart rectangle fixed at (20, 20)-(319, 220) (300
// pixel columns), no axes drawn, both axes 0..100 unless a test sets them, painting
// onto a recording canvas whose log the helpers below read.

#include <string>
#include <vector>

#include "charting/chart/test_chart.h"
#include "charting/engine/axis.h"

namespace lt::test {

class SeriesChart : public TestChart {
public:
  SeriesChart() {
    Record(400, 300);
    SetView3D(false);
    SetAxisVisible(false);
    CustomChartRect = true;
    CustomChartRectValue = {20, 20, 319, 220};
    BottomAxis()->SetMinMax(0, 100);
    LeftAxis()->SetMinMax(0, 100);
  }

  // The pixel of an X or Y value (after a paint).
  int Px(double X) const { return BottomAxis()->CalcXPosValue(X); }
  int Py(double Y) const { return LeftAxis()->CalcYPosValue(Y); }

  // The top-level calls drawn inside the named series' group, in order, as text.
  std::vector<std::string> SeriesOps(const std::string& Title) const {
    std::vector<std::string> ops;
    int depth = 0;
    for (const CanvasCall& call : Recording->Log) {
      if (call.Depth != 0) continue;
      if (depth == 0) {
        if (call.Op == "BeginEntity" && call.Text == Title) depth = 1;
        continue;
      }
      if (call.Op == "BeginEntity") {
        ++depth;
      } else if (call.Op == "EndEntity") {
        if (--depth == 0) break;
      } else if (call.Op != "ClipCube" && call.Op != "UnClipRectangle") {
        ops.push_back(call.ToString());
      }
    }
    return ops;
  }

  // The top-level calls of the log (the log cleared first by the caller).
  std::vector<std::string> Ops() const { return Recording->Ops(0); }
};

}  // namespace lt::test
