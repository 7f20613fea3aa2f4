#pragma once
// What series and axes ask of the chart they sit on. The axis panel implements it; the
// engine's logic reaches the chart only through these calls, so it runs without drawing.

#include <functional>
#include <string>

#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"

namespace lt {

class TChartAxis;
class TChartPen;
class TChartSeries;
class TCollection;
class TComponent;
class TCustomChartSeries;
class TCustomVodPanel;
class ITextMetrics;

enum TChartSeriesEvent { seAdd, seRemove, seChangeTitle, seChangeColor, seSwap, seChangeActive, seDataChanged };
// The moments of a paint (and the mouse leaving the chart) that the chart's tools hear of.
enum TChartToolEvent {
  cteAfterDraw, cteBeforeDrawSeries, cteBeforeDraw, cteBeforeDrawAxes, cteAfterDrawSeries, cteMouseLeave
};

// The chart's OnGetAxisLabel: may replace the text of a label (ValueIndex -1 and no
// series for value labels).
using TAxisOnGetLabel =
    std::function<void(TChartAxis* Sender, TChartSeries* Series, int ValueIndex, std::string& LabelText)>;
// The chart's OnGetNextAxisLabel: gives the value of label LabelIndex (0, 1, 2 ...), or
// sets Stop. Also the shape of the axis's own NextLabelHook.
using TAxisOnGetNextLabel = std::function<void(TChartAxis* Sender, int LabelIndex, double& LabelValue, bool& Stop)>;
// A hook of the chart's axes list: the room to reserve for an axis's labels, given the
// room the axis asks for.
using TAxisLabelsSizeHook = std::function<int(TChartAxis* Axis, int Size)>;

class IAxisPanel {
public:
  virtual ~IAxisPanel() = default;

  // A later repaint of the chart.
  virtual void Invalidate() = 0;
  // The chart's properties are being read from a stream.
  virtual bool IsLoading() const = 0;
  virtual bool IsDestroying() const = 0;

  // Series in list order.
  virtual int SeriesCount() const = 0;
  virtual TChartSeries* GetSeries(int Index) const = 0;
  // Adds a series placed on this chart to its list (which calls the series' Added), and
  // takes one off it (which calls Removed).
  virtual void InternalAddSeries(TChartSeries* Series) = 0;
  virtual void RemoveSeries(TChartSeries* Series) = 0;
  virtual void BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event) = 0;
  // Refills a series from its data source.
  virtual void CheckDatasource(TChartSeries* Series) = 0;
  // Whether Series may take its points from Source; and Series let go of Source.
  virtual bool IsValidDataSource(TChartSeries* Series, TComponent* Source) = 0;
  virtual void RemovedDataSource(TChartSeries* Series, TComponent* Source) = 0;

  // Colours: the chart's palette colour of an index, and a colour no series uses yet.
  virtual TColor GetDefaultColor(int Index) const = 0;
  virtual TColor GetFreeSeriesColor(bool CheckBackground, TChartSeries* Series) = 0;

  // The legend line of one point, columns separated by VodColumnSeparator.
  virtual std::string FormattedValueLegend(TChartSeries* Series, int ValueIndex) = 0;

  // The built-in axes.
  virtual TChartAxis* TopAxis() const = 0;
  virtual TChartAxis* BottomAxis() const = 0;
  virtual TChartAxis* LeftAxis() const = 0;
  virtual TChartAxis* RightAxis() const = 0;
  // All axes, the six built-in ones first, then the custom axes.
  virtual int AxisCount() const = 0;
  virtual TChartAxis* GetAxis(int Index) const = 0;
  virtual void AddAxis(TChartAxis* Axis) = 0;
  virtual void RemoveAxis(TChartAxis* Axis) = 0;
  // Value-to-pixel without range checks.
  virtual bool FastCalc() const = 0;
  // Gives every custom axis that follows Axis the same bounds.
  virtual void ResetScales(TChartAxis* Axis) = 0;

  // The smallest or largest value of the active series on an axis.
  virtual double InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) = 0;
  // The chart's OnGetAxisLabel handler (empty when none); an axis detaches it for a moment.
  virtual TAxisOnGetLabel& OnGetAxisLabel() = 0;
  // Text measurement with the chart canvas and its current font.
  virtual ITextMetrics& TextMetrics() = 0;
  // The widest mark text and the widest point label of all series.
  virtual int MaxMarkWidth() = 0;
  virtual int MaxTextWidth() = 0;

  // ---- what the axes' layout and drawing use ----
  // The panel control the chart is: its drawing canvas, chart rectangle, 3D depth and
  // view, and the parent of the axes' framed titles and labels.
  virtual TCustomVodPanel* Panel() = 0;
  // Axes drawn before (behind) the series.
  virtual bool AxisBehind() const = 0;
  // Thickness in pixels of the wall beside an axis (0 without walls).
  virtual int CalcWallSize(TChartAxis* Axis) = 0;
  // The axis's visibility as the last paint found it.
  virtual bool IsAxisVisible(TChartAxis* Axis) const = 0;
  virtual TChartAxis* DepthAxis() const = 0;
  virtual TChartAxis* DepthTopAxis() const = 0;
  // The collection that holds the custom axes.
  virtual TCollection* CustomAxes() = 0;
  // The axes list's label room hook (empty when none).
  virtual const TAxisLabelsSizeHook& LabelsSizeHook() const = 0;
  // The chart's OnGetNextAxisLabel handler (empty when none).
  virtual const TAxisOnGetNextLabel& OnGetNextAxisLabel() const = 0;
  virtual int CountActiveSeries() const = 0;
  // The title of the Index-th series shown in the legend (only active ones counted when
  // OnlyActive), "" when there is none.
  virtual std::string SeriesTitleLegend(int Index, bool OnlyActive) const = 0;

  // ---- what the series' legend symbols use ----
  // The legend's back colour while the legend draws.
  virtual TColor LegendBackColor() const { return clNone; }
  // The pen legend symbols are drawn with; none: the canvas's current pen.
  virtual TChartPen* LegendSymbolPen() const { return nullptr; }
  // The chart's default legend symbol in Rect, with the canvas's current pen and brush.
  virtual void DrawLegendShape(const TRect&) {}

  // ---- what the series' drawing uses (a chart that never draws keeps the defaults) ----
  // Depth in pixels of one series, and the height its depth rises on the screen.
  virtual int SeriesWidth3D() const { return 0; }
  virtual int SeriesHeight3D() const { return 0; }
  // The series depth counter of the paint under way.
  virtual int MaxZOrder() const { return 0; }
  virtual void SetMaxZOrder(int) {}
  // The 3D view is turned so far that points and series are drawn back to front.
  virtual bool InvertedRotation() const { return false; }
  // Tells the active series tools bound to Series of a step of its drawing.
  virtual void BroadcastSeriesToolEvent(TChartSeries*, TChartToolEvent) {}
  // Paging: points per page (0: no paging) and the current page, from 1.
  virtual int GetPointsPerPage() const { return 0; }
  virtual int GetPage() const { return 1; }
};

}  // namespace lt
