#pragma once
// The chart control: the axis panel with four title blocks, a legend and four walls,
// drawn at their moments of the paint road; the axis scales of before the first zoom,
// kept for undoing it; the colour palette chosen for the chart; the mouse (clicked
// parts, zoom by rectangle, panning, the wheel). TChart is the control placed on forms.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charting/chart/chart_legend.h"
#include "charting/chart/chart_titles.h"
#include "charting/chart/chart_walls.h"
#include "charting/chart/custom_axis_panel.h"

namespace lt {

class TCustomChart;
class TReader;
class TWriter;

// The scales of one axis before the first zoom or scroll.
struct TAxisSavedScales {
  bool Auto = false;
  bool AutoMin = false;
  bool AutoMax = false;
  double Min = 0;
  double Max = 0;
};
using TAllAxisSavedScales = std::vector<TAxisSavedScales>;

// The part of a chart under a point.
enum TChartClickedPartStyle : std::uint8_t {
  cpNone,
  cpLegend,
  cpAxis,
  cpSeries,
  cpTitle,
  cpFoot,
  cpChartRect,
  cpSeriesMarks,
  cpSubTitle,
  cpSubFoot,
  cpAxisTitle
};

struct TChartClickedPart {
  TChartClickedPartStyle Part = cpNone;
  int PointIndex = -1;
  TChartSeries* ASeries = nullptr;
  TChartAxis* AAxis = nullptr;
};

using TChartAllowScrollEvent =
    std::function<void(TChartAxis* Sender, double& AMin, double& AMax, bool& AllowScroll)>;
using TChartClickAxis =
    std::function<void(TCustomChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClick = std::function<void(TCustomChart* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClickSeries = std::function<void(TCustomChart* Sender, TChartSeries* Series, int ValueIndex,
                                             TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClickTitle = std::function<void(TCustomChart* Sender, TChartTitle* ATitle, TMouseButton Button,
                                            TShiftState Shift, int X, int Y)>;
// May move one legend item: its text position and the position of its symbol.
using TOnGetLegendPos = std::function<void(TCustomChart* Sender, int Index, int& X, int& Y, int& XColor)>;
using TOnGetLegendRect = std::function<void(TCustomChart* Sender, TRect& Rect)>;
using TOnGetLegendText =
    std::function<void(TCustomAxisPanel* Sender, TLegendStyle LegendStyle, int Index, std::string& LegendText)>;

// Called with every chart made at design time (none in the program).
inline std::function<void(TCustomChart* Chart)> VodNewChartHook;
// Each step of an animated zoom moves the axes this part (1/3) of the rest of the way.
inline double AnimatedZoomFactor = 3.0;
// Keys that must be held to start panning.
inline TShiftState VodScrollKeyShift = 0;
// The mouse wheel scrolls the vertical axes.
inline bool VodUseMouseWheel = true;

class TCustomChart : public TCustomAxisPanel {
public:
  explicit TCustomChart(TComponent* AOwner);
  ~TCustomChart() override;

  // ---- properties ----
  // The palette chosen from the palette registry; 0: none.
  int ColorPaletteIndex() const { return FColorPaletteIndex; }
  void SetColorPaletteIndex(int Index);
  TChartFootTitle& Foot() { return *FFoot; }
  void SetFoot(const TChartTitle* Value) { FFoot->Assign(Value); }
  TChartLegend& Legend() { return *FLegend; }
  void SetLegend(const TChartLegend* Value) { FLegend->Assign(Value); }
  TChartFootTitle& SubFoot() { return *FSubFoot; }
  void SetSubFoot(const TChartTitle* Value) { FSubFoot->Assign(Value); }
  TChartTitle& SubTitle() { return *FSubTitle; }
  void SetSubTitle(const TChartTitle* Value) { FSubTitle->Assign(Value); }
  TChartTitle& Title() { return *FTitle; }
  void SetTitle(const TChartTitle* Value) { FTitle->Assign(Value); }
  TChartWalls& Walls() { return *FWalls; }
  void SetWalls(const TChartWalls* Value) { FWalls->Assign(Value); }
  TChartBackWall& BackWall() { return FWalls->Back(); }
  TChartBottomWall& BottomWall() { return FWalls->Bottom(); }
  TChartLeftWall& LeftWall() { return FWalls->Left(); }
  TChartRightWall& RightWall() { return FWalls->Right(); }
  void SetBackWall(const TChartBackWall* Value) { FWalls->SetBack(Value); }
  void SetBottomWall(const TChartBottomWall* Value) { FWalls->SetBottom(Value); }
  void SetLeftWall(const TChartLeftWall* Value) { FWalls->SetLeft(Value); }
  void SetRightWall(const TChartRightWall* Value) { FWalls->SetRight(Value); }
  // The back wall's pen.
  TChartPen* GetFrame() { return &FWalls->Back().Pen(); }
  void SetFrame(const TChartPen* Value) { FWalls->Back().Pen().Assign(Value); }
  // The button that drags the chart when panning is allowed.
  TMouseButton ScrollMouseButton = mbRight;

  TChartAllowScrollEvent OnAllowScroll;
  TChartClickAxis OnClickAxis;
  TChartClick OnClickBackground;
  TChartClick OnClickLegend;
  TChartClickSeries OnClickSeries;
  TChartClickTitle OnClickTitle;
  TOnGetLegendPos OnGetLegendPos;
  TOnGetLegendRect OnGetLegendRect;
  TOnGetLegendText OnGetLegendText;

  // The pen of legend symbols while the legend draws; none: the canvas's own pen.
  TChartPen* LegendPen = nullptr;

  // ---- colours ----
  // The back wall's colour, or the panel's while the back wall is transparent.
  TColor GetBackColor() override;
  // Colours the back wall; on a placed chart the wall's brush becomes solid.
  void SetBackColor(TColor Value);
  // No series but Series uses AColor, and with CheckBackground it differs from the
  // panel's and the back wall's colour.
  bool IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* Series) override;

  // ---- legend texts ----
  // The legend text of one point, by the series' own legend or the chart's.
  std::string FormattedValueLegend(TChartSeries* Series, int ValueIndex) override;
  std::string FormattedLegend(int Index) { return InternalFormattedLegend(FLegend.get(), Index); }
  // ALegend's text of item Index, as OnGetLegendText changes it.
  std::string InternalFormattedLegend(TCustomChartLegend* ALegend, int Index);
  TColor LegendBackColor() const override { return LegendColor; }
  TChartPen* LegendSymbolPen() const override { return LegendPen; }
  // The legend symbol in Rect, in the canvas's current brush colour.
  void DrawLegendShape(const TRect& Rect) override;

  // ---- scales ----
  // One record per axis of the axes list; depth axes keep empty records.
  TAllAxisSavedScales SaveScales();
  // Sets the scales back without change events and empties Saved.
  void RestoreScales(TAllAxisSavedScales& Saved);

  // ---- series ----
  void SeriesUp(TChartSeries* Series);
  void SeriesDown(TChartSeries* Series);
  void NextPage() { Pages().NextPage(); }
  void PreviousPage() { Pages().PreviousPage(); }
  void RemoveAllSeries();
  // Frees every series and tool and puts every property back to its default.
  void ClearChart();
  // The first active series, or none.
  TChartSeries* GetASeries() const;
  // No active series, or at least one that uses axes.
  bool ActiveSeriesUseAxis() const;
  // The axis title's caption, else the axis' name.
  std::string AxisTitleOrName(TChartAxis* Axis);
  // The fields a data source of Series offers (none here), and the value lists a value
  // list of a series can read: those of the series' data source when that is a series.
  void FillSeriesSourceItems(TChartSeries*, const std::function<void(const std::string&)>&) {}
  void FillValueSourceItems(TChartValueList* ValueList, const std::function<void(const std::string&)>& Proc);

  // ---- walls ----
  int CalcWallSize(TChartAxis* Axis) override;
  void CalcWallsRect() override;
  void DrawWalls() override;
  void DrawBackWall();
  void DrawLeftWall();
  void DrawRightWall();
  void DrawBottomWall();
  // Whether a side wall in the plane x = X faces away and so is drawn before the series.
  bool DrawWallFirst(int X);
  bool DrawLeftWallFirst() { return DrawWallFirst(ChartRect.Left); }
  bool DrawRightWallAfter() { return !DrawWallFirst(ChartRect.Right); }
  void PrepareWallCanvas(TCustomChartWall& Wall);

  // ---- titles and legend ----
  void DrawTitlesAndLegend(bool BeforeSeries) override;

  // ---- mouse ----
  void CalcClickedPart(TPoint Pos, TChartClickedPart& Part) { Part = CalcNeedClickedPart(Pos, false); }
  // The part under Pos; with Need, series that raise no click events are passed over.
  TChartClickedPart CalcNeedClickedPart(TPoint Pos, bool Need);
  // Tells every active tool of a mouse or wheel event until one sets CancelMouse.
  void BroadcastMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X, int Y);
  using TCustomAxisPanel::BroadcastMouseEvent;
  void BroadcastWheelEvent(TWheelMouseEvent AEvent, int Delta, int X, int Y);
  bool CanWheelScroll() const;
  // Every vertical axis moves by 3 % of its range: up for a step of the wheel toward the
  // user (WheelDown), else down.
  void ScrollVerticalAxes(bool WheelDown);
  void DoZoom(double TopMin, double TopMax, double BottomMin, double BottomMax, double LeftMin, double LeftMax,
              double RightMin, double RightMax);
  void ZoomRect(const TRect& Rect);
  // Narrows (above 100) or widens every axis the zoom direction allows.
  void ZoomPercent(double Percent);
  // Zooms into the zoom rectangle.
  void CalcZoomPoints();
  void UndoZoom() override;

  // ---- persistence ----
  // From another chart: palette, titles, legend, walls and ScrollMouseButton, then the
  // axis panel's properties.
  void Assign(const TPersistent* Source) override;
  // "BackColor" (read from old stored charts, as a colour name or a number; never
  // written) and "ColorPaletteIndex".
  void DefineProperties(TFiler& Filer) override;
  void GetProperties(TPropList& List) override;
  // The axis panel's children, then the tools.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void ReadBackColor(TReader& Reader);
  void ReadColorPalette(TReader& Reader);
  void WriteColorPalette(TWriter& Writer) const;
  // ColorPaletteIndex is written when it differs from the ancestor's, or without an
  // ancestor when it is 1 or more.
  bool IsColorPaletteStored(const TCustomChart* Ancestor) const;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TColorPalettes;
  void DrawTitle(TChartTitle& ATitle, const char* Entity);
  void DrawTitles(bool CustomPosition);
  void DrawLateWalls();
  void RedrawAxis(TChartAxis* Axis);
  void RedrawGrids(TChartAxis* Axis);
  void DrawSideWall(TCustomChartWall& Wall, int X, int PlaneDepth, int BoxDepth, int BoxLeft, int BoxRight);
  // Mouse steps.
  bool ClickBackground(TMouseButton Button, TShiftState Shift, int X, int Y);
  bool StartDrag(TMouseButton Button, TShiftState Shift, int X, int Y);
  bool PanStep(bool Horizontal, int New, int Old);
  // One notch of the wheel after the platform handled it (Handled).
  bool WheelStep(bool Down, bool Handled);
  void SaveScalesOnce();

  int FColorPaletteIndex = 0;
  std::unique_ptr<TChartFootTitle> FFoot;
  std::unique_ptr<TChartLegend> FLegend;
  TAllAxisSavedScales FSavedScales;
  std::unique_ptr<TChartFootTitle> FSubFoot;
  std::unique_ptr<TChartTitle> FSubTitle;
  std::unique_ptr<TChartTitle> FTitle;
  std::unique_ptr<TChartWalls> FWalls;
  bool FRestoredAxisScales = true;  // the scales are not saved yet
};

class TChart : public TCustomChart {
public:
  using TCustomChart::TCustomChart;
};

}  // namespace lt
