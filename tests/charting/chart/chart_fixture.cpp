/*
 * Builds the PaintedChart test control, a TChart that draws onto a fixed-size EntityCanvas whose
 * call log the tests query. Paint clears the log and draws the whole chart once. Calls, Texts and
 * Entities read only top-level (depth 0) log entries, so calls nested inside a group are left out.
 * AddLogSeries attaches a named test series whose values sit at x = 0, 1, 2 and so on.
 */
#include "chart_fixture.h"

namespace lt::test {

PaintedChart::PaintedChart(int Width, int Height, TComponent* AOwner) : TChart(AOwner) {
  // Recording is taken before the canvas moves into the chart, because the unique_ptr is empty
  // after the move.
  auto canvas = std::make_unique<EntityCanvas>(Width, Height);
  Recording = canvas.get();
  SetInternalCanvas(std::move(canvas));
  Recording->SetCanvas(&Recording->Surface().Canvas());
  SetBounds(0, 0, Width, Height);
  // Before each draw, ChartRect is copied, so tests can compare it with the rectangle left after
  // titles and legend take their room.
  OnBeforeDrawChart = [this](TObject*) { StartRect = ChartRect; };
}

void PaintedChart::Paint() {
  Recording->Clear();
  // Draws over the full recording surface.
  Draw(&Recording->Surface().Canvas(), {0, 0, Recording->Surface().Width(), Recording->Surface().Height()});
}

std::vector<CanvasCall> PaintedChart::Calls(std::string_view Op) const {
  std::vector<CanvasCall> result;
  for (const CanvasCall& call : Recording->Log)
    if (call.Depth == 0 && call.Op == Op) result.push_back(call);
  return result;
}

std::vector<std::string> PaintedChart::Texts() const {
  std::vector<std::string> result;
  for (const CanvasCall& call : Calls("TextOut"))
    result.push_back(call.Text + "@" + std::to_string(call.Args[0]) + "," + std::to_string(call.Args[1]));
  return result;
}

std::vector<std::string> PaintedChart::Entities() const {
  std::vector<std::string> result;
  for (const CanvasCall& call : Calls("BeginEntity")) result.push_back(call.Text);
  return result;
}

LogSeries* PaintedChart::AddLogSeries(const std::string& Name, std::vector<double> Values) {
  // The chart is both the series' owner and its parent chart. Values go in at x = index, so {1.5,
  // 2} becomes points (0, 1.5) and (1, 2).
  auto* series = new LogSeries(this);
  series->SetName(Name);
  series->SetParentChart(this);
  for (std::size_t i = 0; i < Values.size(); ++i) series->AddXY(static_cast<double>(i), Values[i]);
  return series;
}

}  // namespace lt::test
