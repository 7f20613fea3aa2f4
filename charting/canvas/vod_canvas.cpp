/*
 * Implements the shared part of the chart drawing surface. It keeps pointers to one platform
 * canvas and its pen, brush and font, translates chart pens, brushes and fonts into them, and
 * builds arcs by angle, 3D frames, arrows and gradient polygons from the pure virtual primitives a
 * subclass supplies. SetCanvas must run before most other calls, since they dereference
 * TargetCanvas or the cached pen, brush and font. Clips are pushed on the target's clip stack and
 * each UnClipRectangle pops one, so clips are released in reverse order. Monochrome output forces
 * black pens and text and a white fill colour.
 */
#include "charting/canvas/vod_canvas.h"

#include <QString>

#include <cmath>
#include <cstdlib>

#include "charting/canvas/blend.h"
#include "charting/canvas/chart_brush.h"
#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/vod_font.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/vod_globals.h"
#include "charting/core/rounding.h"

namespace lt {

TVodCanvas::~TVodCanvas() = default;

// All four pointers come from the same canvas, and a null canvas clears them together.
void TVodCanvas::SetCanvas(TCanvas* ACanvas) {
  TargetCanvas = ACanvas;
  CanvasFont = ACanvas ? &ACanvas->Font() : nullptr;
  CanvasPen = ACanvas ? &ACanvas->Pen() : nullptr;
  CanvasBrush = ACanvas ? &ACanvas->Brush() : nullptr;
}

void TVodCanvas::ResetState() {
  CanvasPen->SetColor(clBlack);
  CanvasPen->SetWidth(1);
  CanvasPen->SetStyle(psSolid);
  CanvasBrush->SetColor(clWhite);
  CanvasBrush->SetStyle(bsSolid);
  CanvasFont->SetColor(clBlack);
  CanvasFont->SetStyle(0);
  CanvasFont->SetCharset(DEFAULT_CHARSET);
  CanvasFont->SetName(GetDefaultFontName());
  // On a Japanese system the size comes from a default TFont's pixel height. MulDiv(height, 72,
  // ppi) converts pixels to points and the sign is flipped, so a height of -16 at 96 pixels per
  // inch gives 12 points.
  if (SystemLanguageIsJapanese())
    CanvasFont->SetSize(-MulDiv(TFont().Height(), 72, ScreenPixelsPerInch));
  else
    CanvasFont->SetSize(GetDefaultFontSize());
  BlendTransparency = 0;
  // Forgetting the assigned font also stops the text measures from adding its shadow room.
  AssignedFont = nullptr;
  SetBackColor(clWhite);
  SetBackMode(cbmTransparent);
  SetTextAlign(TA_LEFT | TA_TOP);
}

// --- Pens ---

void VodCreatePenSmallDots(TPen& Pen, TColor Color, int SmallSpace) {
  Pen.SetColor(Color);
  Pen.SetWidth(1);
  Pen.SetStyle(psSolid);
  // A dot of one pixel, then SmallSpace pixels free; without a space every other pixel.
  Pen.SetExtended(TPenCap::Round, TPenJoin::Round, {1, SmallSpace >= 1 ? SmallSpace : 1});
}

void VodSetVodPen(TPen& Pen, const TChartPen& ChartPen, TColor Color, TCanvas& DC) {
  // Small dots take precedence over width and end style; only the pen mode is carried over.
  if (ChartPen.SmallDots()) {
    VodCreatePenSmallDots(Pen, Color, ChartPen.SmallSpace());
    Pen.SetMode(ChartPen.Mode());
    return;
  }
  Pen.Assign(&ChartPen);
  // Pens thinner than 2 pixels return here with the chart pen's settings as copied; the end style
  // and raster mode below apply only from width 2 up.
  if (ChartPen.Width() < 2) {
    if (Pen.Color() != Color) Pen.SetColor(Color);
    // With VodCheckPenWidth set, a one-pixel pen of any non-solid style becomes width 0; solid
    // pens keep width 1.
    if (VodCheckPenWidth && Pen.Style() != psSolid && Pen.Width() == 1) Pen.SetWidth(0);
    return;
  }
  Pen.SetColor(Color);
  switch (ChartPen.EndStyle()) {
    case esRound: Pen.SetExtended(TPenCap::Round, TPenJoin::Round, {}); break;
    case esSquare: Pen.SetExtended(TPenCap::Square, TPenJoin::Bevel, {}); break;
    case esFlat: Pen.SetExtended(TPenCap::Flat, TPenJoin::Miter, {}); break;
  }
  // The chart pen's mode is set on DC itself, so it stays in force for later drawing on that
  // device.
  DC.SetROP2(PenModeToRop2(ChartPen.Mode()));
}

void TVodCanvas::AssignVisiblePenColor(TPen* Pen, TColor Color) {
  // Monochrome output draws every visible pen in black, whatever colour is asked for.
  const TColor color = GetMonochrome() ? clBlack : Color;
  const auto* chartPen = dynamic_cast<const TChartPen*>(Pen);
  if (chartPen && !chartPen->Visible()) {
    CanvasPen->SetStyle(psClear);
    return;
  }
  // The extended pen, with end styles and small dots, is used only for chart pens on Windows NT
  // when the canvas lacks full rotation.
  if (chartPen && IsWindowsNT && !GetSupportsFullRotation()) {
    VodSetVodPen(*CanvasPen, *chartPen, color, *TargetCanvas);
    return;
  }
  CanvasPen->Assign(Pen);
  CanvasPen->SetColor(color);
  if (VodCheckPenWidth && CanvasPen->Style() != psSolid && CanvasPen->Width() == 1) CanvasPen->SetWidth(0);
}

void TVodCanvas::AssignVisiblePen(TPen* Pen) { AssignVisiblePenColor(Pen, Pen->Color()); }

// --- Brushes ---

void TVodCanvas::AssignBrush(TChartBrush* ABrush, TColor AColor) { AssignBrush(ABrush, AColor, ABrush->Color()); }

void TVodCanvas::AssignBrushColor(TChartBrush* ABrush, TColor AColor, TColor ABackColor) {
  AssignBrush(ABrush, AColor, ABackColor);
}

void TVodCanvas::AssignBrush(TChartBrush* ABrush, TColor AColor, TColor ABackColor) {
  const TColor fore = GetMonochrome() ? clWhite : AColor;
  const TBitmap* pattern = nullptr;
  // A picture on the brush wins over its bitmap, but only when the picture's graphic is a TBitmap;
  // any other graphic falls back to the brush bitmap.
  if (TPicture* image = ABrush->ImageIfAny()) pattern = dynamic_cast<const TBitmap*>(image->Graphic());
  if (!pattern) pattern = ABrush->Bitmap();
  // With a pattern, the fill colour goes to the text colour and ABackColor to an opaque
  // background, rather than to the brush colour.
  if (pattern) {
    CanvasBrush->SetStyle(bsClear);
    CanvasBrush->SetBitmap(pattern);
    TargetCanvas->SetTextColor(fore);
    SetBackMode(cbmOpaque);
    SetBackColor(ABackColor);
    return;
  }
  // Dropping any earlier bitmap stops a previous pattern from overriding the plain style; colour
  // and style are written only when they differ.
  CanvasBrush->SetBitmap(nullptr);
  if (CanvasBrush->Color() != fore) CanvasBrush->SetColor(fore);
  if (CanvasBrush->Style() != ABrush->Style()) CanvasBrush->SetStyle(ABrush->Style());
  // clNone makes the background transparent; any other colour is painted opaquely behind the brush
  // style.
  if (ABackColor != clNone) {
    SetBackMode(cbmOpaque);
    SetBackColor(ABackColor);
  } else {
    SetBackMode(cbmTransparent);
  }
}

// --- Fonts and text ---

void TVodCanvas::AssignFont(TVodFont* AFont) {
  AFont->SetPixelsPerInch(CanvasFont->PixelsPerInch());
  CanvasFont->Assign(AFont);
  // FontZoom scales the copied size by percent and rounds it, so size 8 at FontZoom 125 becomes
  // 10.
  if (FontZoom != 100) CanvasFont->SetSize(Round(CanvasFont->Size() * FontZoom * 0.01));
  if (GetMonochrome()) CanvasFont->SetColor(clBlack);
  if (TargetCanvas->GetTextCharacterExtra() != AFont->InterCharSize())
    TargetCanvas->SetTextCharacterExtra(AFont->InterCharSize());
  // The assigned font is remembered for the shadow room added to text measures, and the font keeps
  // a back pointer to this canvas.
  AssignedFont = AFont;
  AFont->ICanvas = this;
}

namespace {

// The extra room a visible font shadow takes.
TSize ShadowExtra(const TVodFont* Font) {
  // Shadow offsets may be negative, pointing left or up, and the room needed is their magnitude: a
  // shadow at (-3, 2) adds 3 to widths and 2 to heights.
  const TVodShadow* shadow = Font ? Font->ShadowIfAny() : nullptr;
  if (!shadow || !shadow->Visible()) return {};
  return {std::abs(shadow->HorizSize()), std::abs(shadow->VertSize())};
}

std::string Utf8(const std::u16string& Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size())).toStdString();
}

}  // namespace

// Measures with the platform canvas directly, so a canvas must be set; without one, the u16string
// overloads return only the shadow room.
int TVodCanvas::TextWidth(const std::string& Text) {
  return TargetCanvas->TextExtent(Text).cx + ShadowExtra(AssignedFont).cx;
}

int TVodCanvas::TextHeight(const std::string& Text) {
  return TargetCanvas->TextExtent(Text).cy + ShadowExtra(AssignedFont).cy;
}

int TVodCanvas::TextWidth(const std::u16string& Text) { return TextExtent(Text).cx + ShadowExtra(AssignedFont).cx; }

int TVodCanvas::TextHeight(const std::u16string& Text) {
  return TextExtent(Text).cy + ShadowExtra(AssignedFont).cy;
}

TSize TVodCanvas::TextExtent(const std::u16string& Text) {
  if (!TargetCanvas) return {};
  return TargetCanvas->TextExtent(Utf8(Text));
}

// The height of "W" stands for the line height of the current font, shadow included.
int TVodCanvas::GetFontHeight() { return TextHeight(std::string("W")); }

void TVodCanvas::TextOut(int X, int Y, const std::string& Text, bool AllowHtml) {
  if (AllowHtml && VodHtmlTextOut)
    VodHtmlTextOut(*this, X, Y, Text);
  else
    TextOut(X, Y, Text);
}

void TVodCanvas::InternalDark(TColor Color, int Quantity) {
  const TColor dark = ApplyDark(Color, Quantity);
  if (CanvasBrush->Style() != bsSolid)
    SetBackColor(dark);
  else
    CanvasBrush->SetColor(dark);
}

// --- Blending ---

std::unique_ptr<TVodBlend> TVodCanvas::BeginBlending(const TRect& R, TVodTransparency Transparency) {
  // Only the low seven bits of Transparency are kept, so 200 is stored as 72. EndBlending later
  // applies this stored value.
  BlendTransparency = Transparency & 0x7F;
  return std::make_unique<TVodBlend>(this, R);
}

void TVodCanvas::EndBlending(std::unique_ptr<TVodBlend> Blend) {
  if (Blend) Blend->DoBlend(BlendTransparency);
}

// --- Lines and shapes ---

void TVodCanvas::Arc(int Left, int Top, int Right, int Bottom, double StartAngle, double EndAngle) {
  // Radial points are placed on the ellipse at each angle, and Y is subtracted because screen Y
  // grows downward. For a 0,0,100,50 box, 0 degrees gives (100, 25) and 90 degrees gives (50, 0).
  const int hw = (Right - Left) / 2;
  const int hh = (Bottom - Top) / 2;
  const int cx = Left + hw;
  const int cy = Top + hh;
  const double a0 = StartAngle * VodPiStep;
  const double a1 = EndAngle * VodPiStep;
  Arc(Left, Top, Right, Bottom, cx + Round(hw * std::cos(a0)), cy - Round(hh * std::sin(a0)),
      cx + Round(hw * std::cos(a1)), cy - Round(hh * std::sin(a1)));
}

void TVodCanvas::Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  // Each ring is drawn with a solid one-pixel pen, and the pen is left that way afterwards.
  CanvasPen->SetWidth(1);
  CanvasPen->SetStyle(psSolid);
  // Right and bottom become inclusive, so the lines fall on the last pixel inside Rect.
  --Rect.Right;
  --Rect.Bottom;
  for (int i = 0; i < Width; ++i) {
    CanvasPen->SetColor(TopColor);
    const TPoint top[] = {{Rect.Left, Rect.Bottom}, {Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}};
    Polyline(top);
    CanvasPen->SetColor(BottomColor);
    // The bottom line ends at Left - 1 because a polyline's final point is not drawn, so the
    // bottom-left corner pixel is still covered.
    const TPoint bottom[] = {{Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom}, {Rect.Left - 1, Rect.Bottom}};
    Polyline(bottom);
    ++Rect.Left;
    ++Rect.Top;
    --Rect.Right;
    --Rect.Bottom;
  }
  // Undoing the first step leaves Rect shrunk by Width on each side: {0,0,10,10} with Width 2
  // becomes {2,2,8,8}.
  ++Rect.Right;
  ++Rect.Bottom;
}

void TVodCanvas::DoHorizLine(int X0, int X1, int Y) {
  MoveTo(X0, Y);
  LineTo(X1, Y);
}

void TVodCanvas::DoVertLine(int X, int Y0, int Y1) {
  MoveTo(X, Y0);
  LineTo(X, Y1);
}

void TVodCanvas::Line(int X0, int Y0, int X1, int Y1) {
  MoveTo(X0, Y0);
  LineTo(X1, Y1);
}

void TVodCanvas::Arrow(bool Filled, double ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint,
                       int HeadWidth, int HeadHeight) {
  TArrowPoints arrow;
  if (!ArrowGeometry(ArrowPercent, FromPoint, ToPoint, HeadWidth, HeadHeight, arrow)) return;
  if (Filled) {
    Polygon(arrow.Outline);
    return;
  }
  // The shaft leaves the current position at ToPoint, so LineTo draws one side of the head from
  // the tip and Line draws the other.
  Line(FromPoint, ToPoint);
  LineTo(arrow.Head2);
  Line(ToPoint, arrow.Head1);
}

void TVodCanvas::PolygonGradient(std::span<const TPoint> Points, TCustomVodGradient* Gradient) {
  const int count = static_cast<int>(Points.size());
  // The gradient fills the polygon's bounding rectangle while the polygon clips it, so only the
  // inside is painted.
  ClipPolygon(Points, count, false);
  Gradient->Draw(*this, RectFromPolygon(Points, count), 0);
  UnClipRectangle();
  // The outline is drawn with a clear brush so no fill covers the gradient, and the brush style is
  // restored afterwards.
  if (CanvasPen->Style() != psClear) {
    const TBrushStyle style = CanvasBrush->Style();
    CanvasBrush->SetStyle(bsClear);
    Polygon(Points);
    CanvasBrush->SetStyle(style);
  }
}

bool TVodCanvas::ConvexHull(TPointArray& Points) { return lt::ConvexHull(Points); }

// --- Clipping ---

void ClipCanvas(TCanvas& Canvas, const TRect& R) {
  Canvas.SaveClip();
  Canvas.ExtSelectClipRgn(TCanvas::RectRegion(R.Left, R.Top, R.Right, R.Bottom), RGN_AND);
}

void UnClipCanvas(TCanvas& Canvas) { Canvas.RestoreClip(); }

void TVodCanvas::ClipRectangle(const TRect& Rect, int RoundSize) {
  TargetCanvas->SaveClip();
  TargetCanvas->ExtSelectClipRgn(
      TCanvas::RoundRectRegion(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, RoundSize, RoundSize), RGN_AND);
}

// An inverted clip is pushed like every other, so its UnClipRectangle restores exactly
// the clip in force before it.
void TVodCanvas::ClipEllipse(const TRect& Rect, bool Inverted) {
  TargetCanvas->SaveClip();
  TargetCanvas->ExtSelectClipRgn(TCanvas::EllipticRegion(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom),
                                 Inverted ? RGN_XOR : RGN_AND);
}

void TVodCanvas::ClipPolygon(std::span<const TPoint> Points, int NumPoints, bool Inverted) {
  // NumPoints is clamped to 0..Points.size(), so a larger count uses every point and a negative
  // one gives an empty polygon.
  const auto count = static_cast<std::size_t>(std::clamp(NumPoints, 0, static_cast<int>(Points.size())));
  TargetCanvas->SaveClip();
  // Inverted removes the polygon from the current clip instead of intersecting with it;
  // self-overlapping parts use alternate filling.
  TargetCanvas->ExtSelectClipRgn(TCanvas::PolygonRegion(Points.first(count), ALTERNATE),
                                 Inverted ? RGN_DIFF : RGN_AND);
}

void ClipEllipse(TVodCanvas& ACanvas, const TRect& R) { ACanvas.ClipEllipse(R, false); }

void ClipRoundRectangle(TVodCanvas& ACanvas, const TRect& R, int RoundSize) { ACanvas.ClipRectangle(R, RoundSize); }

void ClipPolygon(TVodCanvas& ACanvas, std::span<const TPoint> Points, int NumPoints) {
  ACanvas.ClipPolygon(Points, NumPoints, false);
}

void VodSetBitmapSize(TBitmap& Bitmap, int Width, int Height) {
  Bitmap.SetWidth(Width);
  Bitmap.SetHeight(Height);
}

bool TVodCanvas::JoinsColumnLines() { return TargetCanvas && TargetCanvas->JoinsColumnLines(); }

}  // namespace lt
