#pragma once
// A flat chart for the line family's tests: no legend, titles or walls, and the drawing
// calls of one series read from the recording canvas's log.

#include <string>
#include <string_view>
#include <vector>

#include "charting/chart/chart_fixture.h"

namespace lt::test {

class LineChart : public PaintedChart {
public:
  explicit LineChart(int Width = 400, int Height = 300);

  // A series of type T named Name on this chart, with the points (i, Values[i]).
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

  // The top-level calls of Op (every call when Op is empty) drawn for the series titled
  // Series.
  std::vector<CanvasCall> SeriesCalls(const std::string& Series, std::string_view Op = {}) const;
  // "Op(args)" of SeriesCalls.
  std::vector<std::string> SeriesOps(const std::string& Series, std::string_view Op = {}) const;
};

// Where point Index of S is on the screen.
inline TPoint At(const TChartSeries& S, int Index) { return {S.CalcXPos(Index), S.CalcYPos(Index)}; }

}  // namespace lt::test
