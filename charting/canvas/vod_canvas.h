#pragma once
// The abstract drawing surface every chart element draws on. It wraps one platform
// canvas (pen, brush, font, device context) and adds the chart pen, brush and font
// objects, text with font effects, clipping by shapes, 3D frames, arrows, arcs by angle,
// gradient-filled polygons and blending. TVodCanvas3D is the concrete implementation.

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "charting/core/vod_types.h"
#include "platform/classes/object.h"
#include "platform/graphics/canvas.h"

namespace lt {

class TChartBrush;
class TCustomVodGradient;
class TVodBlend;
class TVodFont;
class TGraphic;

// Draws Text at (X, Y) interpreting HTML-like tags; installed by the HTML text code.
// Until then tagged text is drawn as plain text.
inline std::function<void(class TVodCanvas& Canvas, int X, int Y, const std::string& Text)> VodHtmlTextOut;

class TVodCanvas : public TObject {
public:
  TCanvas* TargetCanvas = nullptr;  // not owned
  TFont* CanvasFont = nullptr;
  TPen* CanvasPen = nullptr;
  TBrush* CanvasBrush = nullptr;
  int BlendTransparency = 0;   // remembered by BeginBlending for EndBlending
  TRect Bounds;                // the rectangle of the last InitWindow
  TVodFont* AssignedFont = nullptr;  // not owned
  double FontZoom = 100;       // percent

  ~TVodCanvas() override;

  // --- Virtual operations (slot order) ---
  virtual TColor GetBackColor() = 0;
  virtual TCanvasBackMode GetBackMode() = 0;
  virtual HDC GetHandle() = 0;
  virtual bool GetMonochrome() = 0;
  virtual TColor GetPixel(int X, int Y) = 0;
  virtual bool GetSupportsFullRotation() = 0;
  virtual bool GetIsNoBMPGrid() = 0;
  virtual int GetTextAlign() = 0;
  virtual bool GetUseBuffer() = 0;
  virtual void SetBackColor(TColor Color) = 0;
  virtual void SetBackMode(TCanvasBackMode Mode) = 0;
  virtual void SetMonochrome(bool Value) = 0;
  virtual void SetPixel(int X, int Y, TColor Color) = 0;
  virtual void SetTextAlign(int Align) = 0;
  virtual void SetUseBuffer(bool Value) = 0;
  virtual void AssignVisiblePenColor(TPen* Pen, TColor Color);
  virtual std::unique_ptr<TVodBlend> BeginBlending(const TRect& R, TVodTransparency Transparency);
  virtual void EndBlending(std::unique_ptr<TVodBlend> Blend);
  virtual void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
  // Angles in degrees, counter-clockwise from the positive X axis.
  virtual void Arc(int Left, int Top, int Right, int Bottom, double StartAngle, double EndAngle);
  // Angles in radians.
  virtual void Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
                     double HolePercent) = 0;
  virtual void Draw(int X, int Y, const TGraphic* Graphic) = 0;
  virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
  virtual void FillRect(const TRect& Rect) = 0;
  // Draws Width one-pixel frames, top-left in TopColor and bottom-right in BottomColor,
  // and returns Rect shrunk by Width on every side.
  virtual void Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width);
  virtual void LineTo(int X, int Y) = 0;
  // Whether lines within one pixel column drawn one after another now draw their span
  // alone (see TCanvas::JoinsColumnLines), so a caller may draw fewer of them.
  virtual bool JoinsColumnLines();
  virtual void MoveTo(int X, int Y) = 0;
  virtual void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
  virtual void Rectangle(int X0, int Y0, int X1, int Y1) = 0;
  virtual void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) = 0;
  virtual void StretchDraw(const TRect& Rect, const TGraphic* Graphic) = 0;
  virtual void TextOut(int X, int Y, const std::string& Text) = 0;
  virtual int TextWidth(const std::string& Text);
  virtual int TextHeight(const std::string& Text);
  virtual int TextWidth(const std::u16string& Text);
  virtual int TextHeight(const std::u16string& Text);
  virtual void ClipRectangle(const TRect& Rect) = 0;
  virtual void ClipRectangle(const TRect& Rect, int RoundSize);
  virtual void ClipEllipse(const TRect& Rect, bool Inverted);
  virtual void ClipPolygon(std::span<const TPoint> Points, int NumPoints, bool Inverted);
  virtual void DoHorizLine(int X0, int X1, int Y);
  virtual void DoVertLine(int X, int Y0, int Y1);
  virtual void EraseBackground(const TRect& Rect) = 0;
  virtual void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                            int Balance, int RadialX, int RadialY) = 0;
  virtual void Invalidate() = 0;
  virtual void Line(int X0, int Y0, int X1, int Y1);
  virtual void Polyline(std::span<const TPoint> Points) = 0;
  virtual void Polygon(std::span<const TPoint> Points) = 0;
  virtual void PolygonGradient(std::span<const TPoint> Points, TCustomVodGradient* Gradient);
  virtual void RotateLabel(int X, int Y, const std::string& Text, double RotDegree) = 0;
  virtual void UnClipRectangle() = 0;

  // --- Non-virtual operations ---
  void SetCanvas(TCanvas* ACanvas);
  // Black solid pen of width 1, white solid brush, the default black font, no blending,
  // white transparent background, text aligned left and top.
  void ResetState();
  void AssignBrush(TChartBrush* ABrush, TColor AColor);
  void AssignBrush(TChartBrush* ABrush, TColor AColor, TColor ABackColor);
  void AssignBrushColor(TChartBrush* ABrush, TColor AColor, TColor ABackColor);
  void AssignVisiblePen(TPen* Pen);
  void AssignFont(TVodFont* AFont);
  int GetFontHeight();
  TSize TextExtent(const std::u16string& Text);
  // With AllowHtml the text goes to the HTML text drawing.
  void TextOut(int X, int Y, const std::string& Text, bool AllowHtml);
  // Darkens Color by Quantity into the brush colour (solid brush) or the background.
  void InternalDark(TColor Color, int Quantity);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void DoRectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  void RoundRect(const TRect& R, int X, int Y) { RoundRect(R.Left, R.Top, R.Right, R.Bottom, X, Y); }
  void MoveTo(const TPoint& P) { MoveTo(P.X, P.Y); }
  void LineTo(const TPoint& P) { LineTo(P.X, P.Y); }
  void Line(const TPoint& P0, const TPoint& P1) { Line(P0.X, P0.Y, P1.X, P1.Y); }
  // A 2D arrow from FromPoint to ToPoint; nothing when the two points coincide.
  void Arrow(bool Filled, double ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth,
             int HeadHeight);
  static bool ConvexHull(TPointArray& Points);

protected:
  TVodCanvas() = default;
};

// Clipping of a platform canvas. Every clip is pushed on the canvas's clip stack and
// UnClipCanvas pops it, so nested clips give back exactly what was in force before.
void ClipCanvas(TCanvas& Canvas, const TRect& R);
void UnClipCanvas(TCanvas& Canvas);
void ClipEllipse(TVodCanvas& ACanvas, const TRect& R);
void ClipRoundRectangle(TVodCanvas& ACanvas, const TRect& R, int RoundSize);
void ClipPolygon(TVodCanvas& ACanvas, std::span<const TPoint> Points, int NumPoints);

void VodSetBitmapSize(TBitmap& Bitmap, int Width, int Height);
// The pen of SmallDots: dots of one pixel, SmallSpace + 1 apart (every other pixel for
// a space below 1).
void VodCreatePenSmallDots(TPen& Pen, TColor Color, int SmallSpace);
// Selects ChartPen, in Color, into Pen, with the chart pen's end style and small dots.
void VodSetVodPen(TPen& Pen, const class TChartPen& ChartPen, TColor Color, TCanvas& DC);

}  // namespace lt
