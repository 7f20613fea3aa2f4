#pragma once
// What the chart window's model asks of its view: the form with its 20 charts (each
// with a bar series, a line series, a cursor line, two spare lines and two marker
// lines, two scale buttons and a value label), the header panel and the event-search
// buttons. Charts are addressed by their bound index, 0 for Chart1 .. 19 for Chart20.
// The view only maps what it is given onto its widgets; tests record the calls.

#include <string>

#include "app/graphs/chart_axes_setup.h"
#include "app/graphs/chart_layout.h"
#include "app/graphs/cursor_readout.h"
#include "app/graphs/header_panel.h"
#include "app/graphs/series_fill.h"

namespace lt {

// Images of the bar/line toggle button.
inline constexpr int kBarModeImage = 52;
inline constexpr int kLineModeImage = 50;

class GraphsView {
public:
  virtual ~GraphsView() = default;

  // Width in pixels of a text in the header panel's font.
  virtual int HeaderTextWidth(const std::string& text) = 0;
  // Left axis not logarithmic; chart, scale buttons and value label hidden, chart and
  // buttons disabled; cursor and spare lines at 0,0-0,0; marker lines inactive.
  virtual void ResetChart(int chart) = 0;
  // Shows, enables and places the charts, scale buttons, value labels and event-search
  // buttons as laid out, and sets the scroll box's range (its position back to 0).
  virtual void PlaceCharts(const ChartLayout& layout) = 0;
  // The header labels' texts and places; widens the form when the layout says so.
  virtual void SetHeader(const HeaderTexts& texts, const HeaderLayout& layout) = 0;

  virtual void SetAxes(int chart, const AxesSetup& axes) = 0;
  // Empties the bar and the line series, bar width 100 %, the chart title set to title.
  virtual void ClearSeries(int chart, const std::string& title) = 0;
  // Fills the series of points.kind in one go, both series' pens in points.colour.
  virtual void SetSeriesPoints(int chart, const SeriesPoints& points) = 0;

  virtual void SetCursorTime(const std::string& text) = 0;
  virtual void SetCursorShape(int chart, const ShapeLine& line) = 0;
  virtual void SetFoot(int chart, const std::string& text) = 0;
  virtual void SetValueLabel(int chart, const std::string& text) = 0;
  // marker 0 or 1.
  virtual void SetMarkerShape(int chart, int marker, const MarkerShape& shape) = 0;

  virtual void SetBarModeImage(int imageIndex) = 0;
  virtual void OpenHelp(const std::string& file, int context) = 0;
};

}  // namespace lt
