/*
 * Turns each paint stage, the wall and title passes, and every tool event into a depth -1 entry in
 * the recording canvas's log, so that Events can read them back in order next to the calls that
 * group or clip the drawing. Record must run before any paint, because it installs the canvas that
 * Paint draws onto and that Log writes into. Until then Log drops its text.
 */
#include "test_chart.h"

#include <algorithm>
#include <array>

namespace lt::test {

std::string ToolEventName(TChartToolEvent Event) {
  // The array is indexed by the event's integral value, so the names must stay in the enumerator
  // order of TChartToolEvent.
  static const std::array<const char*, 6> names{"cteAfterDraw",     "cteBeforeDrawSeries", "cteBeforeDraw",
                                                "cteBeforeDrawAxes", "cteAfterDrawSeries", "cteMouseLeave"};
  return names[static_cast<std::size_t>(Event)];
}

TestChart::TestChart(TComponent* AOwner) : TCustomAxisPanel(AOwner) {
  // Each chart-level paint event logs its own name, so tests can see where the panel fires it
  // among the stage hooks below.
  OnBeforeDrawChart = [this](TObject*) { Log("OnBeforeDrawChart"); };
  OnBeforeDrawAxes = [this](TObject*) { Log("OnBeforeDrawAxes"); };
  OnBeforeDrawSeries = [this](TObject*) { Log("OnBeforeDrawSeries"); };
  OnAfterDraw = [this](TObject*) { Log("OnAfterDraw"); };
}

EntityCanvas& TestChart::Record(int Width, int Height) {
  auto canvas = std::make_unique<EntityCanvas>(Width, Height);
  // The reference is taken before ownership moves into the panel, so it stays usable while the
  // panel keeps the canvas.
  EntityCanvas& result = *canvas;
  SetInternalCanvas(std::move(canvas));
  result.SetCanvas(&result.Surface().Canvas());
  // Clearing drops any calls logged while the canvas was being set up, so the log starts empty.
  result.Clear();
  Recording = &result;
  SetBounds(0, 0, Width, Height);
  return result;
}

void TestChart::Paint() {
  Draw(&Recording->Surface().Canvas(), {0, 0, Recording->Surface().Width(), Recording->Surface().Height()});
}

std::vector<std::string> TestChart::Events() const {
  static const std::vector<std::string> grouping{"BeginEntity", "EndEntity", "ClipCube", "UnClipRectangle"};
  std::vector<std::string> events;
  for (const CanvasCall& call : Recording->Log) {
    // Depth -1 marks entries added by LogEvent. Of the real drawing calls, only the outermost ones
    // with a grouping or clipping name are kept, together with their arguments.
    if (call.Depth == -1)
      events.push_back(call.Op);
    else if (call.Depth == 0 && std::find(grouping.begin(), grouping.end(), call.Op) != grouping.end())
      events.push_back(call.ToString());
  }
  return events;
}

void TestChart::CalcWallsRect() {
  Log("CalcWallsRect");
  WallsWidth = ChartWidth;
  CalcSize3DWalls();
  // The walls take WallSize off the left and bottom. For example, with WallSize 10, a 0..400 by
  // 0..300 rectangle gets left 10 and bottom 290 before the width and height are recalculated.
  ChartRect.Left += WallSize;
  ChartRect.Bottom -= WallSize;
  ReCalcWidthHeight();
}

void TestChart::DrawTitlesAndLegend(bool BeforeSeries) {
  Log(BeforeSeries ? "DrawTitlesAndLegend(before)" : "DrawTitlesAndLegend(after)");
  TitlesRects.push_back(ChartRect);
}

bool TestChart::IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* Series) {
  // A colour counts as taken when any series other than the asking one uses it, or, with
  // CheckBackground set, when it equals the panel colour.
  for (int i = 0; i < SeriesCount(); ++i)
    if (GetSeries(i) != Series && GetSeries(i)->GetSeriesColor() == AColor) return false;
  return !(CheckBackground && AColor == Color());
}

void LogTool::ChartEvent(TChartToolEvent Event) {
  if (auto* chart = dynamic_cast<TestChart*>(ParentPanel())) chart->Log(ToolEventName(Event));
}

void LogSeriesTool::ChartEvent(TChartToolEvent Event) {
  if (auto* chart = dynamic_cast<TestChart*>(ParentPanel())) chart->Log(Name() + ":" + ToolEventName(Event));
}

}  // namespace lt::test
