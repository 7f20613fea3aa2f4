#pragma once
// The point symbol that line, point and area series draw at each value, and that the
// legend and mark callouts reuse: a rectangle, circle, triangle, cross, diamond, dot or
// hexagon, flat or (in 3D views) solid, with pen, brush, gradient, shadow and
// transparency. TCallout adds an arrow from a point to its label; TMargins holds the
// inner margins of a mark box.

#include <memory>

#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/core/vod_types.h"
#include "charting/panel/vod_custom_shape.h"

namespace lt {

class TCanvas3D;
class TChartSeries;

enum TSeriesPointerStyle {
  psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond, psSmallDot,
  psNothing, psLeftTriangle, psRightTriangle, psHexagon
};

class TSeriesPointer : public TVodCustomShapeBrushPen {
public:
  // Joins the series' chart when the series is on one. The owning series hands the
  // pointer its new chart (SetParent) whenever the series moves.
  explicit TSeriesPointer(TChartSeries* AOwner);
  ~TSeriesPointer() override;

  TChartSeries* ParentSeries() const { return FSeries; }

  bool Dark3D() const { return FDark3D; }
  void SetDark3D(bool Value);
  bool Draw3D() const { return FDraw3D; }
  void SetDraw3D(bool Value);
  TVodGradient& Gradient() { return *FGradient; }
  void SetGradient(const TCustomVodGradient* Value) { FGradient->Assign(Value); }
  // Half width and half height in pixels. ChartException for a size below 1 (the old
  // size stays).
  int HorizSize() const { return FHorizSize; }
  void SetHorizSize(int Value);
  int VertSize() const { return FVertSize; }
  void SetVertSize(int Value);
  // The larger of the two sizes; setting it sets both.
  int Size() const { return FHorizSize > FVertSize ? FHorizSize : FVertSize; }
  void SetSize(int Value);
  // The axes reserve room for the pointer.
  bool InflateMargins() const { return FInflateMargins; }
  void SetInflateMargins(bool Value);
  TVodShadow& Shadow() { return *FShadow; }
  void SetShadow(const TVodShadow* Value) { FShadow->Assign(Value); }
  TSeriesPointerStyle Style() const { return FStyle; }
  void SetStyle(TSeriesPointerStyle Value);
  TVodTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TVodTransparency Value);
  // The brush colour.
  TColor Color() const;
  void SetColor(TColor Value);

  // Store without a repaint: for series that adjust their pointer while they draw.
  void ChangeHorizSize(int Value) { FHorizSize = Value; }
  void ChangeVertSize(int Value) { FVertSize = Value; }
  void ChangeStyle(TSeriesPointerStyle Value) { FStyle = Value; }
  void Change3D(bool Value) { FDraw3D = Value; }

  // The depth coordinates of the owning series (0 without one).
  int StartZ() const;
  int MiddleZ() const;
  int EndZ() const;

  // Room at the ends of the axes: when visible and inflating margins, each side at
  // least the size + 1.
  void CalcHorizMargins(int& LeftMargin, int& RightMargin) const;
  void CalcVerticalMargins(int& TopMargin, int& BottomMargin) const;

  // Pen and brush of the pointer onto Canvas; automatic colours become AColor.
  void PrepareCanvas(TCanvas3D& Canvas, TColor AColor);
  // PrepareCanvas on the chart canvas with the pointer colour; nothing off a chart.
  void Prepare();

  // The pointer on the chart canvas (3D when the chart is), at its own sizes, in its
  // own colour and style unless given. Nothing off a chart.
  void Draw(const TPoint& P) { Draw(P.X, P.Y); }
  void Draw(int X, int Y);
  void Draw(int X, int Y, TColor AColor, TSeriesPointerStyle AStyle);
  // The pointer shape at (X, Y) with explicit sizes on Canvas, as the canvas is prepared.
  void DrawPointer(TCanvas3D& Canvas, bool Is3D, int X, int Y, int AHorizSize, int AVertSize, TColor AColor,
                   TSeriesPointerStyle AStyle);

  // Copies Dark3D, Draw3D, Gradient, HorizSize, InflateMargins, Shadow, Style,
  // Transparency, VertSize, then brush, pen and visibility.
  void Assign(const TPersistent* Source) override;

protected:
  // Plain pointers give the gradient's end the pointer colour; callouts keep theirs.
  bool FGradientFollowsColor = true;

private:
  void DrawShape(TCanvas3D& Canvas, bool Is3D, int X, int Y, int HSize, int VSize, TSeriesPointerStyle AStyle);
  void DrawGradient(TCanvas3D& Canvas, bool Is3D, int X, int Y, int HSize, int VSize, TColor AColor,
                    TSeriesPointerStyle AStyle);
  void ChangeSize(int& Size, int Value);

  TChartSeries* FSeries;
  bool FDark3D = true;
  bool FDraw3D = true;
  std::unique_ptr<TVodGradient> FGradient;
  int FHorizSize = 4;
  int FVertSize = 4;
  bool FInflateMargins = true;
  std::unique_ptr<TVodShadow> FShadow;
  TSeriesPointerStyle FStyle = psRectangle;
  TVodTransparency FTransparency = 0;
};

enum TArrowHeadStyle { ahNone, ahLine, ahSolid };

// Library switch: an arrow drawn in the point's colour or the chart's colour would not
// show, so it is drawn black (white on a black chart).
inline bool VodCheckMarkArrowColor = false;

// A pointer with an arrow from a data point to a label: visible, flat, black.
class TCallout : public TSeriesPointer {
public:
  explicit TCallout(TChartSeries* AOwner);
  ~TCallout() override;

  TWhitePen& Arrow() { return *FArrow; }
  void SetArrow(const TChartPen* Value) { FArrow->Assign(Value); }
  TArrowHeadStyle ArrowHead() const { return FArrowHead; }
  void SetArrowHead(TArrowHeadStyle Value);
  int ArrowHeadSize() const { return FArrowHeadSize; }
  void SetArrowHeadSize(int Value);
  int Distance() const { return FDistance; }
  void SetDistance(int Value);

  // The arrow from LabelPoint to DataPoint (through MiddlePoint with UseMiddle) at depth
  // Z, and without an arrow head the pointer shape at DataPoint.
  void Draw(TColor AColor, TPoint DataPoint, TPoint MiddlePoint, TPoint LabelPoint, int Z, bool UseMiddle);

  // Copies Distance, Arrow, ArrowHead and ArrowHeadSize, then the pointer.
  void Assign(const TPersistent* Source) override;

private:
  std::unique_ptr<TWhitePen> FArrow;
  TArrowHeadStyle FArrowHead = ahNone;
  int FArrowHeadSize = 8;
  int FDistance = 0;
};

enum TMarginUnits { maPercentFont, maPercentSize, maPixels };

// The four inner margins of a mark box, in percent of the font height, percent of the
// text size or pixels.
class TMargins : public TPersistent {
public:
  // OnChange repaints the owner. DefaultHorizontal is what Left and Right start as (and
  // are stored against).
  explicit TMargins(TNotifyEvent OnChange = {}, int DefaultHorizontal = 10);

  int Left() const { return FLeft; }
  void SetLeft(int Value) { Store(FLeft, Value); }
  int Top() const { return FTop; }
  void SetTop(int Value) { Store(FTop, Value); }
  int Right() const { return FRight; }
  void SetRight(int Value) { Store(FRight, Value); }
  int Bottom() const { return FBottom; }
  void SetBottom(int Value) { Store(FBottom, Value); }
  TMarginUnits Units() const { return FUnits; }
  void SetUnits(TMarginUnits Value);
  int DefaultHorizontal() const { return FDefaultHorizontal; }
  bool IsLeftStored() const { return FLeft != FDefaultHorizontal; }
  bool IsRightStored() const { return FRight != FDefaultHorizontal; }

  // The pixel sizes of the four margins for a text of that size in that font.
  void Calculate(int TextWidth, int TextHeight, int FontHeight);
  int LeftPixels() const { return FLeftPixels; }
  int TopPixels() const { return FTopPixels; }
  int RightPixels() const { return FRightPixels; }
  int BottomPixels() const { return FBottomPixels; }
  // Left + right and top + bottom pixels of the last Calculate.
  int HorizSize() const { return FLeftPixels + FRightPixels; }
  int VertSize() const { return FTopPixels + FBottomPixels; }

  // Copies the four values and Units.
  void Assign(const TPersistent* Source) override;

  TNotifyEvent OnChange;

private:
  void Store(int& Field, int Value);

  int FLeft;
  int FTop = 5;
  int FRight;
  int FBottom = 5;
  TMarginUnits FUnits = maPercentFont;
  int FDefaultHorizontal;
  int FLeftPixels = 0;
  int FTopPixels = 0;
  int FRightPixels = 0;
  int FBottomPixels = 0;
};

}  // namespace lt
