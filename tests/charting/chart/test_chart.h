#pragma once
// An axis panel for tests: the chart control's parts (walls, titles, legend) reduced to
// entries in one log, with series and tools that log what the paint asks of them. The
// log is the recording canvas's own, so drawing calls and events interleave in order.

#include <string>
#include <vector>

#include "charting/chart/custom_axis_panel.h"
#include "charting/support/recording_canvas.h"

namespace lt::test {

// A recording canvas that also records named groups of drawing.
class EntityCanvas : public RecordingCanvas {
public:
  using RecordingCanvas::RecordingCanvas;
  bool RecordsEntities() const override { return Entities; }
  bool GetSupportsFullRotation() override { return FullRotation; }
  bool Entities = true;
  // Poses as a canvas that turns the whole chart itself.
  bool FullRotation = false;
};

// Appends an event "Text" to the canvas log (a pseudo call of depth -1).
inline void LogEvent(RecordingCanvas& Canvas, const std::string& Text) {
  CanvasCall call;
  call.Op = Text;
  call.Depth = -1;
  Canvas.Log.push_back(call);
}

class TestChart : public TCustomAxisPanel {
public:
  explicit TestChart(TComponent* AOwner = nullptr);

  EntityCanvas* Recording = nullptr;
  // Pixels the walls take off the left and bottom of the chart rectangle.
  int WallSize = 0;
  // The chart width when the walls took their room, and the chart rectangle each
  // titles-and-legend pass saw.
  int WallsWidth = 0;
  std::vector<TRect> TitlesRects;
  int Invalidations = 0;

  // Installs a recording canvas of the given size and returns it.
  EntityCanvas& Record(int Width = 400, int Height = 300);
  // One paint onto the recording canvas's surface.
  void Paint() override;
  // The events of the log and the drawing calls that group or clip the drawing.
  std::vector<std::string> Events() const;

  void Invalidate() override {
    if (AutoRepaint) ++Invalidations;
    TCustomAxisPanel::Invalidate();
  }
  void CalcWallsRect() override;
  int CalcWallSize(TChartAxis*) override { return WallSize; }
  void DrawTitlesAndLegend(bool BeforeSeries) override;
  void DrawWalls() override { Log("DrawWalls"); }
  bool IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* Series) override;

  using TCustomAxisPanel::CMMouseLeave;

  void Log(const std::string& Text) {
    if (Recording) LogEvent(*Recording, Text);
  }
};

// A series that logs the paint's calls, with margins and a hit test set by the test.
class LogSeries : public TChartSeries {
public:
  explicit LogSeries(TComponent* AOwner = nullptr) : TChartSeries(AOwner) {}

  TestChart* Chart() const { return dynamic_cast<TestChart*>(ParentChart()); }
  void Log(const std::string& Text) const {
    if (TestChart* chart = Chart()) chart->Log(Name() + "." + Text);
  }

  void DoBeforeDrawChart() override { Log("DoBeforeDrawChart"); }
  void DoBeforeDrawValues() override {
    Log("DoBeforeDrawValues");
    TChartSeries::DoBeforeDrawValues();
  }
  void DoAfterDrawValues() override {
    Log("DoAfterDrawValues");
    TChartSeries::DoAfterDrawValues();
  }
  void DrawValue(int ValueIndex) override { Log("DrawValue(" + std::to_string(ValueIndex) + ")"); }
  void CalcZOrder() override {
    Log("CalcZOrder");
    TChartSeries::CalcZOrder();
  }
  void CalcHorizMargins(int& LeftMargin, int& RightMargin) override {
    LeftMargin = HorizMargins.Left;
    RightMargin = HorizMargins.Right;
  }
  void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override {
    TopMargin = VertMargins.Top;
    BottomMargin = VertMargins.Bottom;
  }
  bool UseAxis() const override { return UsesAxis; }
  int Clicked(int X, int Y) override { return HitTest ? HitTest(X, Y) : -1; }

  TRect HorizMargins{};
  TRect VertMargins{};
  bool UsesAxis = true;
  std::function<int(int, int)> HitTest;
};

// A tool that logs the chart events it hears.
class LogTool : public TVodCustomTool {
public:
  explicit LogTool(TComponent* AOwner = nullptr) : TVodCustomTool(AOwner) {}
  void ChartEvent(TChartToolEvent Event) override;
};

class LogSeriesTool : public TVodCustomToolSeries {
public:
  explicit LogSeriesTool(TComponent* AOwner = nullptr) : TVodCustomToolSeries(AOwner) {}
  void ChartEvent(TChartToolEvent Event) override;
};

// The name of a tool event ("cteAfterDraw" ...).
std::string ToolEventName(TChartToolEvent Event);

}  // namespace lt::test
