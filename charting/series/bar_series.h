#pragma once
// The bar series: one bar per point, upright (TBarSeries, the value on the vertical axis)
// or lying (THorizBarSeries, the value on the horizontal axis). Their common base shares
// the room of a point among the bar series of one kind (beside each other, stacked,
// stacked to 100 %, side by side over all points, or each series a stack of its own
// points), sizes the bars from the axis, finds where each bar starts and ends, and draws
// it in one of thirteen shapes, flat or in 3D, with shadow, transparency, gradient, bevel
// and tick lines; marks, click tests and the axis ranges follow the bars.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charting/canvas/blend.h"
#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/engine/series.h"
#include "charting/series/standard_series.h"

namespace lt {

// Order is the stored ordinal.
enum TBarStyle {
  bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone, bsBevel,
  bsSlantCube, bsDiamond, bsInvArrow, bsInvCone
};
enum TMultiBar { mbNone, mbSide, mbStacked, mbStacked100, mbSideAll, mbSelfStack };

class TCustomBarSeries;
// May give one point a bar style of its own.
using TGetBarStyleEvent = std::function<void(TCustomBarSeries* Sender, int ValueIndex, TBarStyle& TheBarStyle)>;

// The fill of bsRectGradient bars. The end colour is the bar's own colour, set bar by
// bar; Relative shades it by the bar's value instead.
class TBarSeriesGradient : public TCustomVodGradient {
public:
  explicit TBarSeriesGradient(TNotifyEvent ChangedEvent);

  bool Relative() const { return FRelative; }
  void SetRelative(bool Value);

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  bool FRelative = false;
};

class TCustomBarSeries : public TChartSeries {
public:
  explicit TCustomBarSeries(TComponent* AOwner);
  ~TCustomBarSeries() override;

  // ---- properties ----
  bool AutoBarSize() const { return FAutoBarSize; }
  void SetAutoBarSize(bool Value) { SetBooleanProperty(FAutoBarSize, Value); }
  bool AutoMarkPosition() const { return FAutoMarkPosition; }
  void SetAutoMarkPosition(bool Value) { SetBooleanProperty(FAutoMarkPosition, Value); }
  TChartBrush& BarBrush() { return Brush(); }
  void SetBarBrush(const TChartBrush* Value) { SetBrush(Value); }
  // The outline of every bar.
  TChartPen& GetBarPen() { return Pen(); }
  void SetBarPen(const TChartPen* Value) { SetPen(Value); }
  TBarStyle BarStyle() const { return FBarStyle; }
  void SetBarStyle(TBarStyle Value);
  // Share in percent of the room of a point that the bars take.
  int BarWidthPercent() const { return FBarWidthPercent; }
  void SetBarWidthPercent(int Value) { SetIntegerProperty(FBarWidthPercent, Value); }
  int BevelSize() const { return FBevelSize; }
  void SetBevelSize(int Value) { SetIntegerProperty(FBevelSize, Value); }
  bool Dark3D() const { return FDark3D; }
  void SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }
  // From 1 on, each bar's outline is its colour darkened by 255 - DarkPen.
  int DarkPen() const { return FDarkPen; }
  void SetDarkPen(int Value) { SetIntegerProperty(FDarkPen, Value); }
  int DepthPercent() const { return FDepthPercent; }
  void SetDepthPercent(int Value) { SetIntegerProperty(FDepthPercent, Value); }
  TBarSeriesGradient& Gradient() { return *FGradient; }
  void SetGradient(const TBarSeriesGradient* Value) { FGradient->Assign(Value); }
  // Shared by every bar series of the same kind on the chart.
  TMultiBar MultiBar() const { return FMultiBar; }
  void SetMultiBar(TMultiBar Value);
  // Shift of each bar along its category axis, in percent of the bar size.
  int OffsetPercent() const { return FOffsetPercent; }
  void SetOffsetPercent(int Value) { SetIntegerProperty(FOffsetPercent, Value); }
  TVodShadow& Shadow() { return *FShadow; }
  void SetShadow(const TVodShadow* Value) { FShadow->Assign(Value); }
  // Half a bar slot of room before the first and after the last point; shared like
  // MultiBar.
  bool SideMargins() const { return FSideMargins; }
  void SetSideMargins(bool Value);
  // Bars stack only on bars of the same group.
  int StackGroup() const { return FStackGroup; }
  void SetStackGroup(int Value) { SetIntegerProperty(FStackGroup, Value); }
  // Lines across the bars at the value axis's ticks.
  TChartHiddenPen& TickLines() { return *FTickLines; }
  void SetTickLines(const TChartPen* Value) { FTickLines->Assign(Value); }
  TVodTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TVodTransparency Value) { SetIntegerProperty(FTransparency, Value); }
  // Bars start at YOrigin; otherwise at the edge of the value axis.
  bool UseYOrigin() const { return FUseYOrigin; }
  void SetUseYOrigin(bool Value) { SetBooleanProperty(FUseYOrigin, Value); }
  double YOrigin() const { return FYOrigin; }
  void SetYOrigin(double Value) { SetDoubleProperty(FYOrigin, Value); }
  // Top size in percent of cone bars (not stored).
  int ConePercent = 0;
  TGetBarStyleEvent OnGetBarStyle;

  // Series of this kind: the ones that share slots, stacks and the multi-bar setting.
  virtual bool SameClass(const TChartSeries* Series) const = 0;

  // ---- working state of a paint ----
  int BarSize() const { return FBarSize; }
  int NumBars() const { return FNumBars; }
  int OrderPosition() const { return FOrderPos; }
  int MaxBarPoints() const { return FMaxBarPoints; }
  int PrecedingCount() const { return FPreviousCount; }
  // The bar being drawn and its colour.
  const TRect& BarBounds() const { return FBarBounds; }
  TColor BarColor() const { return FBarColor; }

  // ---- points ----
  int AddBar(double Value, const std::string& Label = {}, TColor Color = clAutoColor);
  // BarStyle, or what OnGetBarStyle makes of it for the point.
  TBarStyle GetBarStyle(int ValueIndex);
  // Where a point's stack starts: the values of the bars below it (SumAll: the absolute
  // values of the whole stack), the point's own earlier values when self-stacked, else
  // YOrigin.
  virtual double PointOrigin(int ValueIndex, bool SumAll) const;

  // ---- geometry ----
  // Room in pixels before the first and after the last bar.
  int BarMargin() const;
  int ApplyBarOffset(int Position) const;
  // The pixel where a point's bar starts on the value axis.
  int GetOriginPos(int ValueIndex) const;
  // Room a mark takes beyond the end of a bar; 0 without points or visible marks.
  int CalcMarkLength(int ValueIndex);
  // The value axis's range as the multi-bar mode makes it, from the base's Value.
  double MaxMandatoryValue(double Value);
  double MinMandatoryValue(double Value);
  virtual TRect CalcBarBounds(int ValueIndex) const = 0;

  // ---- drawing steps ----
  virtual void DrawBar(int ValueIndex, int StartPos, int EndPos) = 0;
  void PrepareBarPen(int ValueIndex);
  void SetPenBrushBar(TColor Color, int ValueIndex);
  // False when the bar, too thin for its outline, changed the canvas's pen or brush.
  bool BarRectangle(TColor Color, int Left, int Top, int Right, int Bottom);
  void BarGradient(int ValueIndex, const TRect& Rect);
  void CalcGradientColor(int ValueIndex);
  std::unique_ptr<TVodBlend> CreateBlend(TVodTransparency Transparency);
  void DrawBevel();
  void DrawTickLines(int StartPos, int EndPos, TBarStyle Style);

  // ---- series overrides ----
  void Assign(const TPersistent* Source) override;
  // ---- samples and gallery ----
  // 6, or the point count of another bar series of the chart that has points.
  int NumSampleValues() const override;
  // Along X only when a sibling of the same class has X values of its own.
  void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery(bool IsEnabled) override;
  // The stacking entries are offered.
  virtual bool SubGalleryStack() const { return true; }
  void CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) override;
  void SetSubGallery(int Index) override;
  void GetProperties(TPropList& List) override;
  std::string GetEditorClass() const override { return "TBarSeriesEditor"; }
  void SetParentChart(IAxisPanel* Value) override;
  void DoBeforeDrawChart() override;
  void CalcZOrder() override;
  void CalcDepthPositions() override;
  void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
  void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  void DrawValue(int ValueIndex) override;
  void DrawAllValues() override;
  bool IsPointInChartRect(int ValueIndex) const override;
  std::vector<int> SortDrawSeries(int A, int B, int ValueIndex) const override;
  std::vector<int> SortDrawPoints(int A, int B) const override;
  void CalcFirstLastVisibleIndex() override;
  using TChartSeries::Clicked;
  int Clicked(int X, int Y) override;
  bool DrawSeriesForward(int ValueIndex) const override;

protected:
  virtual int InternalCalcMarkLength(int) { return 0; }
  virtual bool InternalClicked(int, const TPoint&) { return false; }
  virtual void DrawTickLine(int, TBarStyle) {}

  int CustomBarSize() const { return FCustomBarSize; }
  void SetCustomBarSize(int Value) { SetIntegerProperty(FCustomBarSize, Value); }
  // The bar size from the category axis, and the bar margins added to both ends.
  void InternalApplyBarMargin(int& Margin1, int& Margin2);
  int InternalGetOriginPos(int ValueIndex, int DefaultOrigin) const;
  // The axis along which the points lie side by side, and pixels of values on it.
  TChartAxis* CategoryAxis() const { return YMandatory() ? GetHorizAxis() : GetVertAxis(); }
  int CalcCategoryPosValue(double Value) const;
  // Where a point's bar begins on the category axis, and where its value ends it.
  int BarCategoryPos(int ValueIndex) const;
  int BarValuePos(int ValueIndex) const;
  // The category axis's range as the multi-bar mode makes it, from the base's Value.
  double CategoryMaxValue(double Value) const;
  double CategoryMinValue(double Value) const;
  // Bars of 100 % that touch their neighbours.
  bool TouchingBars() const;
  // Points that get no bar: null points and stacked-100 % points of a zero total.
  bool SkipsPoint(int ValueIndex) const;
  // The bar shapes of both kinds; Vertical for upright bars.
  void DrawBarShape(int ValueIndex, int StartPos, int EndPos, bool Vertical);
  // A tick line at Pos across the bar (and along its visible side in 3D).
  void DrawBarTickLine(int Pos, TBarStyle Style, bool Vertical);
  // A point hit test of both kinds; Vertical for upright bars.
  bool BarClicked(int ValueIndex, const TPoint& P, bool Vertical);

private:
  // Gives every bar series of this kind MultiBar and SideMargins (SetOthers), or takes
  // them from the first one on the chart.
  void SetOtherBars(bool SetOthers);
  int SeriesIndex() const;
  bool Stacked() const { return FMultiBar == mbStacked || FMultiBar == mbStacked100; }
  // The bar at the current bounds with that transparency.
  void DrawBarWithTransparency(int ValueIndex, TVodTransparency Transparency);
  void DrawShadow(int ValueIndex);

  bool FAutoBarSize = false;
  bool FAutoMarkPosition = true;
  TBarStyle FBarStyle = bsRectangle;
  int FBarWidthPercent = 70;
  int FBevelSize = 1;
  bool FDark3D = true;
  int FDarkPen = 0;
  int FDepthPercent = 100;
  std::unique_ptr<TBarSeriesGradient> FGradient;
  TMultiBar FMultiBar = mbSide;
  int FOffsetPercent = 0;
  std::unique_ptr<TVodShadow> FShadow;
  bool FSideMargins = true;
  int FStackGroup = 0;
  std::unique_ptr<TChartHiddenPen> FTickLines;
  TVodTransparency FTransparency = 0;
  bool FUseYOrigin = true;
  double FYOrigin = 0;

  TRect FBarBounds{};
  int FNumBars = 0;
  int FMaxBarPoints = 0;
  int FOrderPos = 1;
  int FPreviousCount = 0;
  int FBarSize = 0;
  int FCustomBarSize = 0;
  TColor FBarColor = clNone;
  // The shadow is being drawn: the outline takes its colour.
  bool FShadowPass = false;
  // While the points of one paint are drawn: the colour that the canvas's pen and brush
  // are still set up for by the bar before, when it was a plain flat rectangle (a page
  // of bars of one colour sets them up once).
  bool FDrawingAll = false;
  std::optional<TColor> FPreparedColor;
};

// Upright bars: X places the bar, Y is its value.
class TBarSeries : public TCustomBarSeries {
public:
  explicit TBarSeries(TComponent* AOwner = nullptr);

  // A fixed bar width in pixels; 0: from the axis.
  int CustomBarWidth() const { return CustomBarSize(); }
  void SetCustomBarWidth(int Value) { SetCustomBarSize(Value); }

  bool SameClass(const TChartSeries* Series) const override;
  void GetProperties(TPropList& List) override;
  void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
  void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
  void CalcSelectionPos(int ValueIndex, int& X, int& Y) const override;
  void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) override;
  bool MoreSameZOrder() const override;
  double MaxXValue() override { return CategoryMaxValue(TCustomBarSeries::MaxXValue()); }
  double MinXValue() override { return CategoryMinValue(TCustomBarSeries::MinXValue()); }
  double MaxYValue() override { return MaxMandatoryValue(TCustomBarSeries::MaxYValue()); }
  double MinYValue() override { return MinMandatoryValue(TCustomBarSeries::MinYValue()); }
  int CalcXPos(int ValueIndex) const override { return BarCategoryPos(ValueIndex); }
  int CalcYPos(int ValueIndex) const override { return BarValuePos(ValueIndex); }
  TRect CalcBarBounds(int ValueIndex) const override;
  void DrawBar(int ValueIndex, int StartPos, int EndPos) override { DrawBarShape(ValueIndex, StartPos, EndPos, true); }

protected:
  int InternalCalcMarkLength(int ValueIndex) override;
  bool InternalClicked(int ValueIndex, const TPoint& P) override { return BarClicked(ValueIndex, P, true); }
  void DrawTickLine(int Pos, TBarStyle Style) override { DrawBarTickLine(Pos, Style, true); }
};

// Lying bars: Y places the bar, X is its value.
class THorizBarSeries : public TCustomBarSeries {
public:
  explicit THorizBarSeries(TComponent* AOwner = nullptr);

  // A fixed bar height in pixels; 0: from the axis.
  int CustomBarHeight() const { return CustomBarSize(); }
  void SetCustomBarHeight(int Value) { SetCustomBarSize(Value); }

  bool SameClass(const TChartSeries* Series) const override;
  void GetProperties(TPropList& List) override;
  void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
  void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
  void CalcSelectionPos(int ValueIndex, int& X, int& Y) const override;
  void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) override;
  double MaxXValue() override { return MaxMandatoryValue(TCustomBarSeries::MaxXValue()); }
  double MinXValue() override { return MinMandatoryValue(TCustomBarSeries::MinXValue()); }
  double MaxYValue() override { return CategoryMaxValue(TCustomBarSeries::MaxYValue()); }
  double MinYValue() override { return CategoryMinValue(TCustomBarSeries::MinYValue()); }
  int CalcXPos(int ValueIndex) const override { return BarValuePos(ValueIndex); }
  int CalcYPos(int ValueIndex) const override { return BarCategoryPos(ValueIndex); }
  TRect CalcBarBounds(int ValueIndex) const override;
  void DrawBar(int ValueIndex, int StartPos, int EndPos) override { DrawBarShape(ValueIndex, StartPos, EndPos, false); }

protected:
  int InternalCalcMarkLength(int ValueIndex) override;
  bool InternalClicked(int ValueIndex, const TPoint& P) override { return BarClicked(ValueIndex, P, false); }
  void DrawTickLine(int Pos, TBarStyle Style) override { DrawBarTickLine(Pos, Style, false); }
};

}  // namespace lt
