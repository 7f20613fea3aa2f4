#pragma once
// The line family of series: TCustomSeries draws a point's line, 3D ribbon, stairs, area
// and pointer, stacks on the series before it, answers the mouse and draws its legend
// symbol; TLineSeries, THorizLineSeries and TPointSeries are its line and point types
// (the area types are in area_series.h).
//
// A vertical series has its Y values mandatory (the measure); a horizontal one has X
// mandatory and swaps the roles of X and Y throughout.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "charting/canvas/chart_brush.h"
#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/engine/series_pointer.h"
#include "charting/series/custom_line_series.h"

namespace lt {

class TBitmap;
class TCanvas3D;
class TVodBlend;
class TCustomSeries;

// How series of one class pile up: not at all, at one depth, summed, or summed to 100 %.
enum TCustomSeriesStack : std::uint8_t { cssNone, cssOverlap, cssStack, cssStack100 };

using TOnClickPointer = std::function<void(TCustomSeries* Sender, int ValueIndex, int X, int Y)>;
using TOnGetPointerStyle = std::function<TSeriesPointerStyle(TCustomSeries* Sender, int ValueIndex)>;

class TCustomSeries : public TCustomLineSeries {
public:
  explicit TCustomSeries(TComponent* AOwner);
  ~TCustomSeries() override;

  // ---- properties ----
  TChartBrush& AreaChartBrush() { return *FAreaBrush; }
  void SetAreaChartBrush(const TChartBrush* Value) { FAreaBrush->Assign(Value); }
  TBrushStyle AreaBrush() const { return FAreaBrush->Style(); }
  void SetAreaBrush(TBrushStyle Value) { FAreaBrush->SetStyle(Value); }
  // clAutoColor: the point's colour.
  TColor AreaColor() const { return FAreaColor; }
  void SetAreaColor(TColor Value) { SetColorProperty(FAreaColor, Value); }
  TChartPen& AreaLinesPen() { return *FAreaLinesPen; }
  void SetAreaLinesPen(const TChartPen* Value) { FAreaLinesPen->Assign(Value); }
  bool ClickableLine() const { return FClickableLine; }
  void SetClickableLine(bool Value) { SetBooleanProperty(FClickableLine, Value); }
  bool ColorEachLine() const { return FColorEachLine; }
  void SetColorEachLine(bool Value) { SetBooleanProperty(FColorEachLine, Value); }
  bool Dark3D() const { return FDark3D; }
  void SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }
  bool DrawArea() const { return FDrawArea; }
  void SetDrawArea(bool Value) { SetBooleanProperty(FDrawArea, Value); }
  bool DrawLine() const { return FDrawLine; }
  void SetDrawLine(bool Value) { SetBooleanProperty(FDrawLine, Value); }
  bool InvertedStairs() const { return FInvertedStairs; }
  void SetInvertedStairs(bool Value) { SetBooleanProperty(FInvertedStairs, Value); }
  // The style of the series brush, which fills the 3D ribbon of the line.
  TBrushStyle LineBrush() const { return const_cast<TCustomSeries*>(this)->Brush().Style(); }
  void SetLineBrush(TBrushStyle Value) { Brush().SetStyle(Value); }
  // Height in pixels of the front face of a 3D line.
  int LineHeight() const { return FLineHeight; }
  void SetLineHeight(int Value) { SetIntegerProperty(FLineHeight, Value); }
  TChartHiddenPen& OutLine() { return *FOutLine; }
  void SetOutLine(const TChartPen* Value) { FOutLine->Assign(Value); }
  TSeriesPointer& Pointer() { return *FPointer; }
  const TSeriesPointer& Pointer() const { return *FPointer; }
  void SetPointer(const TSeriesPointer* Value) { FPointer->Assign(Value); }
  TVodShadow& Shadow() { return *FShadow; }
  void SetShadow(const TVodShadow* Value) { FShadow->Assign(Value); }
  TCustomSeriesStack Stacked() const { return FStacked; }
  // Also gives the value to every series of the chart whose class this series is of.
  void SetStacked(TCustomSeriesStack Value);
  bool Stairs() const { return FStairs; }
  void SetStairs(bool Value) { SetBooleanProperty(FStairs, Value); }
  virtual TVodTransparency GetTransparency() const { return FTransparency; }
  virtual void SetTransparency(TVodTransparency Value);
  // The area fill's gradient.
  virtual TVodGradient& GetGradient() { return *FGradient; }
  void SetGradient(const TCustomVodGradient* Value) { FGradient->Assign(Value); }

  TOnClickPointer OnClickPointer;
  TOnGetPointerStyle OnGetPointerStyle;

  // ---- placement and copying ----
  // The pointer follows the series onto its chart and off it.
  void SetParentChart(IAxisPanel* Value) override;
  void Removed() override;
  // Copies the line family's settings, then TreatNulls and the series base.
  void Assign(const TPersistent* Source) override;
  std::string GetEditorClass() const override { return "TCustomSeriesEditor"; }

  // ---- drawing ----
  // Shadow pass, outline pass and the normal pass of the point loop.
  void DrawAllValues() override;
  // What belongs to one point: the segment that reaches it, its area and pointers.
  void DrawValue(int ValueIndex) override;
  // Loads the drawing state from point ValueIndex - 1, to draw one value on its own.
  void InitDrawValue(int ValueIndex);
  void DrawPointer(int X, int Y, TColor Color, int ValueIndex);
  TSeriesPointerStyle DoGetPointerStyle(int ValueIndex);
  // Pen and brush of the line in Color (white on a monochrome canvas).
  void LinePrepareCanvas(TCanvas3D& Canvas, TColor Color);
  // Color, or AreaColor when that is set and points are not coloured one by one.
  TColor GetAreaBrushColor(TColor Color) const;
  // While a shadow or outline pass draws, points of the series colour take its colour.
  TColor GetValueColor(int ValueIndex) const override;
  void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) override;
  void DrawLegendShape(int ValueIndex, const TRect& Rect) override;

  // ---- stacking, extents, margins, visible range, depth ----
  // The sum of the values at ValueIndex of the active series of this class before this
  // one (all of them, as absolute values, with SumAll); 0 off a chart.
  double PointOrigin(int ValueIndex, bool SumAll) const;
  virtual bool SameClassOrigin(const TChartSeries* Series) const;
  // The pixel of a stacked value on the mandatory axis.
  int CalcStackedPos(int ValueIndex, double Value) const;
  // The pixel of the line the point's area reaches down to.
  virtual int GetOriginPos(int ValueIndex) const;
  int CalcXPos(int ValueIndex) const override;
  int CalcYPos(int ValueIndex) const override;
  // The smallest or largest mandatory value of the points drawn; 0 without any.
  double CalcMinMaxValue(bool IsMin) const;
  double MaxXValue() override;
  double MinXValue() override;
  double MaxYValue() override;
  double MinYValue() override;
  void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
  void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
  // Room for marks beside the points.
  virtual int CalcMarkLength();
  void CalcFirstLastVisibleIndex() override;
  // The point's pointer box touches the chart rectangle.
  bool IsPointInChartRect(int ValueIndex) const override;
  void CalcZOrder() override;

  // ---- the mouse ----
  int Clicked(int X, int Y) override;
  using TChartSeries::Clicked;
  virtual bool ClickedPointer(int ValueIndex, int PX, int PY, int X, int Y);
  // A hook for series that size their pointer point by point; nothing here.
  virtual void PreparePointer(int) {}
  bool RaiseClicked() const override;

  // ---- drawing state of one paint ----
  int BottomPos = 0;
  int OldBottomPos = 0;
  int OldX = 0;
  int OldY = 0;
  TColor OldColor = clBlack;
  double DarkSlope = 0;

protected:
  // Publishes the shared settings of Names, with the defaults of this kind of series.
  void PublishSeriesProperties(TPropList& List, std::initializer_list<std::string_view> Names);
  // Whether this series is of the class Class (its own or an ancestor of it).
  virtual bool IsOfClass(const std::type_info& Class) const { return Class == typeid(TCustomSeries); }
  // The extents of the mandatory values.
  virtual double MandatoryMax();
  virtual double MandatoryMin();
  // The line symbol of the legend: a line through the middle of Rect, or Rect filled.
  void DrawLegendLine(TColor Color, const TRect& Rect, bool Filled);
  // The symbol of the series base.
  void DrawBaseLegendShape(int ValueIndex, const TRect& Rect) { TCustomLineSeries::DrawLegendShape(ValueIndex, Rect); }
  // The picture of a brush that has a non-empty one, else none.
  static const TBitmap* BrushImage(TChartBrush& Brush);
  // The series colour, or the colour of the shadow or outline pass under way.
  TColor DrawingSeriesColor() const { return FPassColor == clNone ? GetSeriesColor() : FPassColor; }

  bool FClickableLine = true;
  bool FColorEachLine = true;
  bool FDark3D = true;
  bool FDrawArea = false;
  bool FDrawLine = false;
  bool FInvertedStairs = false;
  int FLineHeight = 0;
  bool FStairs = false;
  TCustomSeriesStack FStacked = cssNone;
  TVodTransparency FTransparency = 0;

private:
  // The point a segment reaches: its index, position and colour (clNone when null).
  struct TSegment {
    int ValueIndex;
    int X;
    int Y;
    TColor Color;
  };
  TCanvas3D& Canvas() const;
  bool Is3D() const;
  // The drawing passes.
  void DrawShadowPass();
  void DrawOutlinePass();
  // The segment from beyond the first visible point's edge into the point.
  void DrawEnteringSegment(const TSegment& S);
  int EdgeYPosition(int Index, int CurrentIndex, double EdgeValue) const;
  void DrawSegment(const TSegment& S, bool WithPointers);
  void DrawRibbon(const TSegment& S);
  void DrawRibbonPlane(const TSegment& S, TColor Color);
  void DrawRibbonStairs(const TSegment& S, TColor Color);
  void DrawLine2D(const TSegment& S);
  void DrawAreaSegment(const TSegment& S);
  void DrawAreaStep(const TSegment& S);
  void DrawAreaEndSide(const TSegment& S);
  void DrawLineHeight(const TSegment& S);
  void DrawSegmentPointers(const TSegment& S);
  // A blending pass over R at the series' transparency; none without transparency.
  std::unique_ptr<TVodBlend> StartBlending(const TRect& R);
  void EndBlending(std::unique_ptr<TVodBlend> Blend);
  // The corner of the step from (FromX, FromY) to (ToX, ToY).
  TPoint StairsCorner(int FromX, int FromY, int ToX, int ToY) const;
  // The margins of one side pair; SameSide for the sides along the measure.
  void InternalCalcMargin(bool SameSide, bool Horizontal, int& First, int& Second);
  // The mouse on the line or inside the area of the segment Previous..P.
  bool CheckPointInLine(const TPoint& Mouse, const TPoint& Previous, const TPoint& P) const;
  bool CheckPointInArea(const TPoint& Mouse, const TPoint& Previous, const TPoint& P, int Index) const;

  std::unique_ptr<TChartBrush> FAreaBrush;
  TColor FAreaColor = clAutoColor;
  std::unique_ptr<TChartPen> FAreaLinesPen;
  std::unique_ptr<TChartHiddenPen> FOutLine;
  std::unique_ptr<TSeriesPointer> FPointer;
  std::unique_ptr<TVodShadow> FShadow;
  std::unique_ptr<TVodGradient> FGradient;
  // The colour of a shadow or outline pass (clNone outside one).
  TColor FPassColor = clNone;
  // The next segment drawn is the first of the pass.
  bool FFirstSegment = false;
};

// Draws Pointer as a legend symbol in the middle of Rect; DrawPen: the symbol has a
// visible pen, so the pointer is drawn smaller.
void VodPointerDrawLegend(TSeriesPointer& Pointer, TColor Color, const TRect& Rect, TSeriesPointerStyle Style,
                          bool DrawPen);

class TLineSeries : public TCustomSeries {
public:
  explicit TLineSeries(TComponent* AOwner);
  // As TCustomSeries; a source of another kind leaves the pointer hidden. Always a line
  // without an area.
  void Assign(const TPersistent* Source) override;
  void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  void GetProperties(TPropList& List) override;
  // ---- gallery ----
  void CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) override;
  void SetSubGallery(int Index) override;

protected:
  bool IsOfClass(const std::type_info& Class) const override {
    return Class == typeid(TLineSeries) || TCustomSeries::IsOfClass(Class);
  }
};

class THorizLineSeries : public TLineSeries {
public:
  explicit THorizLineSeries(TComponent* AOwner);
  // The widest mark text: marks stand beside the points.
  int CalcMarkLength() override;
  // Moves the mark from above the point to beside it.
  void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) override;

protected:
  bool IsOfClass(const std::type_info& Class) const override {
    return Class == typeid(THorizLineSeries) || TLineSeries::IsOfClass(Class);
  }
};

class TPointSeries : public TCustomSeries {
public:
  explicit TPointSeries(TComponent* AOwner);
  // As TCustomSeries, then pointer shown, no line, no area and no clickable line again.
  void Assign(const TPersistent* Source) override;
  std::string GetEditorClass() const override { return "TSeriesPointerEditor"; }
  // The pointer's colour follows the points' colours too.
  void SetColorEachPoint(bool Value) override;
  TVodTransparency GetTransparency() const override { return Pointer().Transparency(); }
  void SetTransparency(TVodTransparency Value) override { Pointer().SetTransparency(Value); }
  void GetProperties(TPropList& List) override;
  // ---- gallery ----
  void CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) override;
  void SetSubGallery(int Index) override;
  // A pointer of 4 or 6 pixels; the second series of a gallery in triangles.
  void PrepareForGallery(bool IsEnabled) override;

protected:
  bool FunctionDrawsLines() const override { return false; }
  bool IsOfClass(const std::type_info& Class) const override {
    return Class == typeid(TPointSeries) || TCustomSeries::IsOfClass(Class);
  }

private:
  void FixedSettings();
};

}  // namespace lt
