#pragma once
// One chart of the chart window with the series it owns: the chart control set up as the
// window's form has it (flat, no zoom or panning, no legend, fixed axes, the foot at the
// left), a bar series and a line series for the points, the cursor line, two spare lines
// and the two red marker lines; and how the model's axes, points and lines are put on it.

#include <array>

#include "app/graphs/chart_axes_setup.h"
#include "app/graphs/cursor_readout.h"
#include "app/graphs/series_fill.h"

class QWidget;

namespace lt {

class TBarSeries;
class TChart;
class TChartSeries;
class TChartShape;
class TLineSeries;

inline constexpr int kChartDesignHeight = 50;

struct GraphsChart {
  TChart* chart = nullptr;
  TBarSeries* bars = nullptr;
  TLineSeries* lines = nullptr;
  TChartShape* cursor = nullptr;
  std::array<TChartShape*, 2> spares{};
  std::array<TChartShape*, 2> markers{};
};

// Chart number (1 for Chart1) as a child of parent, hidden until laid out.
GraphsChart MakeGraphsChart(QWidget* parent, int number);

void ApplyAxes(TChart& chart, const AxesSetup& axes);
// Fills the series of the points' kind in one update; both series take the pen colour.
void ApplyPoints(const GraphsChart& chart, const SeriesPoints& points);
void ApplyLine(TChartShape& shape, const ShapeLine& line);
// The cursor and spare lines at 0,0-0,0 and the marker lines inactive.
void ResetShapes(const GraphsChart& chart);

// The series that holds the chart's points (the one the page filled), or none.
TChartSeries* PointsSeries(const GraphsChart& chart);

}  // namespace lt
