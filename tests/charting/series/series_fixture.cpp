/*
 * Reads back the recording canvas's log for the flat test charts. GroupCalls walks the top-level
 * calls while keeping a stack of the entity groups open at each moment, and it returns the calls
 * made while a given run of group names was open. The FlatChart helpers narrow that to one series,
 * one point of a series, or one operation, and turn calls into "Op(args)" text. The chart set-ups
 * fix the axis ranges or the chart rectangle so that tests can predict pixel positions.
 */
#include "series_fixture.h"

namespace lt::test {

namespace {

// The top-level calls of Log drawn while the groups Path were open, one inside the other
// (a series title, then perhaps a point index), with operation Op (any when empty).
std::vector<CanvasCall> GroupCalls(const std::vector<CanvasCall>& Log, const std::vector<std::string>& Path,
                                   std::string_view Op = {}) {
  std::vector<CanvasCall> result;
  std::vector<std::string> open;
  // True when Path appears as a contiguous run anywhere in the open stack, not only at its bottom;
  // e.g. open {"S", "2"} matches Path {"S"} and Path {"S", "2"}, so a series' calls include those
  // of its point groups. An empty Path matches even with nothing open.
  auto inside = [&] {
    for (std::size_t i = 0; i + Path.size() <= open.size(); ++i)
      if (std::equal(Path.begin(), Path.end(), open.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    return false;
  };
  for (const CanvasCall& call : Log) {
    // Nested calls are skipped, so only top-level BeginEntity and EndEntity calls change the group
    // stack.
    if (call.Depth != 0) continue;
    // The group markers themselves never enter the result; only calls made between them do.
    if (call.Op == "BeginEntity") open.push_back(call.Text);
    else if (call.Op == "EndEntity" && !open.empty()) open.pop_back();
    else if (inside() && (Op.empty() || call.Op == Op)) result.push_back(call);
  }
  return result;
}

std::vector<std::string> ToStrings(const std::vector<CanvasCall>& Calls) {
  std::vector<std::string> result;
  for (const CanvasCall& call : Calls) result.push_back(call.ToString());
  return result;
}

}  // namespace

// With 3D off and the legend, title and walls hidden, the log holds little besides what the axes
// and series draw.
FlatChart::FlatChart(int Width, int Height) : PaintedChart(Width, Height) {
  SetView3D(false);
  Legend().SetVisible(false);
  Title().SetVisible(false);
  BackWall().SetVisible(false);
  LeftWall().SetVisible(false);
  BottomWall().SetVisible(false);
}

// Px and Py read these ranges, so positions computed from them are valid only after the next
// paint.
void FlatChart::SetRanges(double XMin, double XMax, double YMin, double YMax) {
  BottomAxis()->SetMinMax(XMin, XMax);
  LeftAxis()->SetMinMax(YMin, YMax);
}

// A one-name path, so this also returns the calls of the series' point groups and any clipping the
// chart put inside the series group.
std::vector<CanvasCall> FlatChart::SeriesCalls(const std::string& Series, std::string_view Op) const {
  return GroupCalls(Recording->Log, {Series}, Op);
}

std::vector<std::string> FlatChart::SeriesOps(const std::string& Series, std::string_view Op) const {
  return ToStrings(SeriesCalls(Series, Op));
}

// ClipCube and UnClipRectangle are dropped because the chart emits them around every series.
std::vector<std::string> FlatChart::DrawnOps(const std::string& Series) const {
  std::vector<CanvasCall> drawn;
  for (const CanvasCall& call : SeriesCalls(Series))
    if (call.Op != "ClipCube" && call.Op != "UnClipRectangle") drawn.push_back(call);
  return ToStrings(drawn);
}

// Point groups are named by the decimal index inside the series group; e.g. point 3 of "S" is the
// path {"S", "3"}.
std::vector<CanvasCall> FlatChart::PointCalls(const std::string& Series, int Index) const {
  return GroupCalls(Recording->Log, {Series, std::to_string(Index)});
}

std::vector<std::string> FlatChart::PointOps(const std::string& Series, int Index) const {
  std::vector<std::string> ops;
  for (const CanvasCall& call : PointCalls(Series, Index)) ops.push_back(call.Op);
  return ops;
}

// Keeps the calls of Calls(Op) whose brush colour equals Color.
std::vector<CanvasCall> FlatChart::CallsInColor(std::string_view Op, TColor Color) const {
  std::vector<CanvasCall> result;
  for (const CanvasCall& call : Calls(Op))
    if (call.BrushColor == Color) result.push_back(call);
  return result;
}

// A half-unit margin on each side of points 0..4 along the bottom axis, with values 0..10 upward.
BarChart::BarChart() {
  SetAxisVisible(false);
  SetRanges(-0.5, 4.5, 0, 10);
}

// Matches the header's fixed rectangle: X 0..100 spans pixel columns 20..319, and Y 0..100 spans
// rows 220..20.
FixedRectChart::FixedRectChart() {
  SetAxisVisible(false);
  CustomChartRect = true;
  CustomChartRectValue = {20, 20, 319, 220};
  SetRanges(0, 100, 0, 100);
}

TPieSeries* PieChart::AddPie(const std::vector<double>& Values, const std::vector<TColor>& Colors) {
  auto* pie = new TPieSeries(&chart);
  pie->SetParentChart(&chart);
  pie->Marks().SetVisible(false);
  pie->Shadow().SetVisible(false);
  // Values beyond the end of Colors take clAutoColor, and each slice is added with an empty label.
  for (std::size_t i = 0; i < Values.size(); ++i) pie->Add(Values[i], {}, i < Colors.size() ? Colors[i] : clAutoColor);
  return pie;
}

}  // namespace lt::test
