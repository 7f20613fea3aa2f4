/*
 * Builds a flat 2D chart for line-family tests, without legend, title or walls, and fixes both
 * axis ranges on request. SeriesCalls reads the recording canvas's log in one pass, tracking
 * BeginEntity/EndEntity nesting to find the calls drawn inside one named series. SeriesOps formats
 * those same calls as strings.
 */
#include "line_chart.h"

namespace lt::test {

LineChart::LineChart(int Width, int Height) : PaintedChart(Width, Height) {
  SetView3D(false);
  Legend().SetVisible(false);
  Title().SetVisible(false);
  BackWall().SetVisible(false);
  LeftWall().SetVisible(false);
  BottomWall().SetVisible(false);
}

void LineChart::SetRanges(double XMin, double XMax, double YMin, double YMax) {
  BottomAxis()->SetMinMax(XMin, XMax);
  LeftAxis()->SetMinMax(YMin, YMax);
}

// Calls are kept from the series' BeginEntity up to its matching EndEntity, so entities nested
// inside the series are counted and do not end it early. Within that span, only calls with Depth 0
// whose Op matches are kept.
std::vector<CanvasCall> LineChart::SeriesCalls(const std::string& Series, std::string_view Op) const {
  std::vector<CanvasCall> result;
  int depth = -1;  // the entity depth of the series while inside it
  int level = 0;
  for (const CanvasCall& call : Recording->Log) {
    if (call.Op == "BeginEntity") {
      // Only the first entity titled Series opens the span; a nested entity with the same title
      // leaves depth unchanged.
      if (depth < 0 && call.Text == Series) depth = level;
      ++level;
      continue;
    }
    if (call.Op == "EndEntity") {
      --level;
      // The span ends only when the level falls back to where the series' entity began.
      if (level == depth) depth = -1;
      continue;
    }
    // Calls outside the series, or with a negative Depth, are skipped.
    if (depth < 0 || call.Depth < 0) continue;
    if (call.Depth == 0 && (Op.empty() || call.Op == Op)) result.push_back(call);
  }
  return result;
}

std::vector<std::string> LineChart::SeriesOps(const std::string& Series, std::string_view Op) const {
  std::vector<std::string> result;
  for (const CanvasCall& call : SeriesCalls(Series, Op)) result.push_back(call.ToString());
  return result;
}

}  // namespace lt::test
