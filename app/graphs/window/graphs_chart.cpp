/*
 * Builds one chart of the chart window and puts the model's axes, points and shape lines onto it.
 * MakeGraphsChart creates the hidden chart control and adds, in this order, a bar series, a line
 * series, the cursor line, two spare horizontal lines and two red marker lines; every other
 * function works on the GraphsChart it returns. ApplyPoints fills only the series of the points'
 * kind. PointsSeries then picks the series that holds points, checking bars first, so a page
 * should fill just one of the two after both have been cleared.
 */
#include "app/graphs/window/graphs_chart.h"

#include <string>

#include "charting/chart/custom_chart.h"
#include "charting/series/bar_series.h"
#include "charting/series/line_series.h"
#include "charting/series/shape_series.h"
#include "platform/text_format.h"

namespace lt {
namespace {

constexpr int kMarkerPenWidth = 3;

// Axes of the form: fixed ranges only; the bottom one counts bins, not dates.
void SetUpAxes(TChart& chart) {
  // Automatic scaling is turned off as a whole and at each end, so only SetMinMax in ApplyAxes
  // ever sets these ranges.
  for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) {
    axis->SetAutomatic(false);
    axis->SetAutomaticMinimum(false);
    axis->SetAutomaticMaximum(false);
  }
  chart.LeftAxis()->SetLabelStyle(talValue);
  chart.BottomAxis()->SetExactDateTime(false);
}

TChartShape* AddShape(TChart& chart, TChartShapeStyle style) {
  auto* shape = chart.AddSeries<TChartShape>();
  shape->SetStyle(style);
  shape->SetShowInLegend(false);
  return shape;
}

}  // namespace

GraphsChart MakeGraphsChart(QWidget* parent, int number) {
  GraphsChart made;
  // The chart is created without a parent and then given one, so parent owns it through Qt's
  // object tree.
  auto* chart = new TChart(nullptr);
  chart->setParent(parent);
  // Both names come from the same number: for example, 3 gives "Chart3" both for Qt lookups and as
  // the chart's own name.
  chart->setObjectName(QString::fromStdString(FormatText("Chart%i", number)));
  chart->SetName(FormatText("Chart%i", number));
  chart->SetHeight(kChartDesignHeight);
  chart->AllowPanning = pmNone;
  chart->Zoom().Allow = false;
  chart->SetView3D(false);
  chart->Legend().SetVisible(false);
  chart->BackWall().SetColor(clWhite);
  chart->BackWall().SetTransparent(true);
  chart->Foot().SetAlignment(taLeftJustify);
  SetUpAxes(*chart);
  made.chart = chart;

  made.bars = chart->AddSeries<TBarSeries>();
  made.bars->SetBarWidthPercent(100);
  made.bars->SetMultiBar(mbNone);
  made.bars->SetSideMargins(false);
  made.bars->SetDark3D(false);
  made.bars->Marks().SetVisible(false);
  made.bars->SetCursor(crCross);
  made.bars->SetShowInLegend(false);

  made.lines = chart->AddSeries<TLineSeries>();
  made.lines->Pointer().SetVisible(false);
  made.lines->Marks().SetVisible(false);
  made.lines->SetCursor(crCross);

  // The cursor and the spare lines keep the shape's white fill and black pen.
  made.cursor = AddShape(*chart, chasVertLine);
  // The spares are horizontal lines and the markers vertical; each array holds two shapes.
  for (TChartShape*& spare : made.spares) spare = AddShape(*chart, chasHorizLine);
  for (TChartShape*& marker : made.markers) {
    marker = AddShape(*chart, chasVertLine);
    marker->SetSeriesColor(clRed);
    marker->Pen().SetColor(clRed);
    marker->Pen().SetWidth(kMarkerPenWidth);
  }
  // The chart stays hidden until PlaceCharts sets its bounds and shows it.
  chart->hide();
  return made;
}

void ApplyAxes(TChart& chart, const AxesSetup& axes) {
  chart.BottomAxis()->SetMinMax(axes.bottomMin, axes.bottomMax);
  // Optional settings are applied only when present; otherwise the chart keeps the points per page
  // and label size it already had.
  if (axes.maxPointsPerPage) chart.SetPointsPerPage(*axes.maxPointsPerPage);
  TChartAxis& left = *chart.LeftAxis();
  if (axes.leftLabelsSize) left.SetLabelsSize(*axes.leftLabelsSize);
  // The range first: a logarithmic axis refuses a negative one.
  left.SetMinMax(axes.leftMin, axes.leftMax);
  left.SetLogarithmic(axes.logarithmic);
  if (axes.logarithmic) left.SetLabelsOnAxis(true);
}

void ApplyPoints(const GraphsChart& chart, const SeriesPoints& points) {
  chart.bars->Pen().SetColor(points.colour);
  chart.lines->Pen().SetColor(points.colour);
  // SeriesKind::Bar selects the bar series; every other kind goes to the line series.
  TChartSeries& series = points.kind == SeriesKind::Bar ? static_cast<TChartSeries&>(*chart.bars) : *chart.lines;
  series.BeginUpdate();
  std::string label;  // one buffer for every point's label: the series keeps its own copy
  // x, y and labels are read with the same index, and the loop runs over x's size, so y and labels
  // need at least that many entries.
  for (std::size_t i = 0; i < points.x.size(); ++i) {
    label.assign(points.labels[i]);
    series.AddXY(points.x[i], points.y[i], label, points.colour);
  }
  series.EndUpdate();
}

void ApplyLine(TChartShape& shape, const ShapeLine& line) {
  shape.SetX0(line.x0);
  shape.SetY0(line.y0);
  shape.SetX1(line.x1);
  shape.SetY1(line.y1);
}

void ResetShapes(const GraphsChart& chart) {
  // An empty ShapeLine puts the line at 0,0-0,0.
  ApplyLine(*chart.cursor, {});
  for (TChartShape* spare : chart.spares) ApplyLine(*spare, {});
  for (TChartShape* marker : chart.markers) marker->SetActive(false);
}

TChartSeries* PointsSeries(const GraphsChart& chart) {
  // Bars are checked first, so if both series held points, the bars would win.
  if (chart.bars->Count() > 0) return chart.bars;
  if (chart.lines->Count() > 0) return chart.lines;
  return nullptr;
}

}  // namespace lt
