// Text of the concrete canvas: font shadows (blurred when smooth), outline, gradient and picture fills,
// zoomed 3D text and rotated labels.

#include <algorithm>
#include <cstdlib>

#include "charting/canvas/blend.h"
#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/canvas/vod_font.h"
#include "charting/canvas/vod_globals.h"
#include "charting/filters/vod_picture.h"
#include "charting/core/rounding.h"
#include "charting/filters/convolve_filters.h"

namespace lt {

namespace {

// The rectangle the text takes at (X, Y) under the canvas's horizontal alignment.
TRect TextRect(TVodCanvas& Canvas, int X, int Y, const std::string& Text) {
  const int w = Canvas.TextWidth(Text);
  const int h = Canvas.TextHeight(Text);
  int align = Canvas.GetTextAlign();
  // Vertical flags are dropped by subtracting TA_BOTTOM, so the box always extends down from Y.
  // Example: width 40 centred at X 100 spans 80 to 120.
  if (align >= TA_BOTTOM) align -= TA_BOTTOM;
  if (align == TA_RIGHT) return {X - w, Y, X, Y + h};
  if (align == TA_CENTER) return {X - w / 2, Y, X + w / 2, Y + h};
  return {X, Y, X + w, Y + h};
}

}  // namespace

// Draws an optional shadow, then the text over it; without a visible outline, gradient or picture
// the text is one plain TextOut, otherwise a glyph path.
void TVodCanvas3D::TextOut(int X, int Y, const std::string& Text) {
  TVodFont* font = AssignedFont;
  int textX = X, textY = Y;

  TVodShadow* shadow = font ? font->ShadowIfAny() : nullptr;
  if (shadow && shadow->Visible() && (shadow->HorizSize() != 0 || shadow->VertSize() != 0)) {
    // Example: HorizSize -3 draws the shadow at X and the text at X+3; HorizSize 3 keeps the text
    // at X and moves the shadow to X+3.
    int shadowX = X, shadowY = Y;
    // A negative size moves the text, a positive one the shadow.
    (shadow->HorizSize() < 0 ? textX : shadowX) += std::abs(shadow->HorizSize());
    (shadow->VertSize() < 0 ? textY : shadowY) += std::abs(shadow->VertSize());
    std::unique_ptr<TVodBlend> blend;
    // The blend covers the shadow rectangle and ends only after the blur, so the transparency also
    // reaches the blurred pixels.
    if (shadow->Transparency() > 0)
      blend = BeginBlending(TextRect(*this, shadowX, shadowY, Text), shadow->Transparency());
    TargetCanvas->SetTextColor(shadow->Color());
    TargetCanvas->TextOut(shadowX, shadowY, Text);
    // The blur filters the bitmap itself, so it runs only when the shadow went into the buffer's
    // canvas; elsewhere the shadow stays sharp.
    if (shadow->Smooth() && shadow->SmoothBlur() > 0 && UseBuffer && FBitmap && TargetCanvas == &FBitmap->Canvas()) {
      TBlurFilter blur(nullptr);
      blur.SetSteps(shadow->SmoothBlur());
      blur.Region()->SetRectangle(TextRect(*this, shadowX, shadowY, Text));
      blur.Apply(*FBitmap);
      SetBackMode(cbmTransparent);
    }
    if (blend) EndBlending(std::move(blend));
  }

  TargetCanvas->SetTextColor(CanvasFont->Color());
  TChartHiddenPen* outline = font ? font->OutLineIfAny() : nullptr;
  const bool hasOutline = outline && outline->Visible();
  TVodFontGradient* gradient = font ? font->GradientIfAny() : nullptr;
  const bool hasGradient = gradient && gradient->Visible();
  TVodPicture* picture = font ? font->PictureIfAny() : nullptr;
  const bool hasPicture = picture && picture->Graphic();
  if (!hasOutline && !hasGradient && !hasPicture) {
    TargetCanvas->TextOut(textX, textY, Text);
    return;
  }

  // The glyphs become a path that clips a fill, is stroked, or both.
  if (hasOutline)
    AssignVisiblePen(outline);
  else
    CanvasPen->SetStyle(psClear);
  CanvasBrush->SetColor(CanvasFont->Color());
  CanvasBrush->SetStyle(bsSolid);
  SetBackMode(cbmTransparent);
  // A lambda because selecting the path as a clip uses it up, and the outline pass needs the same
  // path built again.
  auto buildPath = [&] {
    TargetCanvas->BeginPath();
    TargetCanvas->TextOut(textX, textY, Text);
    TargetCanvas->EndPath();
  };
  buildPath();
  const TRect rect = TextRect(*this, textX, textY, Text);
  if (hasGradient || hasPicture) {
    // With the gradient's Outline set, the path is widened into a band along the glyph edges, the
    // gradient fills only that band, and the method returns after the fill.
    if (hasGradient && gradient->Outline()) TargetCanvas->WidenPath();
    TargetCanvas->SaveClip();
    TargetCanvas->SelectClipPath(RGN_AND);
    if (hasGradient)
      gradient->Draw(*this, rect);
    else
      StretchDraw(rect, picture->Filtered());
    UnClipRectangle();
    if (hasGradient && gradient->Outline()) return;
    if (!hasOutline) return;
    // The rebuilt path is drawn with a clear brush, so StrokeAndFillPath below adds only the
    // outline over the fill.
    CanvasBrush->SetStyle(bsClear);
    buildPath();
  }
  if (CanvasFont->Color() == clNone)
    TargetCanvas->StrokePath();
  else
    TargetCanvas->StrokeAndFillPath();
}

bool TVodCanvas3D::ZoomedFont(TLogFont& Font) const {
  if (!ZoomText || ZoomFactor == 1) return false;
  // A negative height asks for character height scaled to the font's pixels per inch. Example:
  // size 8 at zoom 1.5 and 96 per inch gives 12 points and height -16; the size never falls below
  // 1.
  Font.Height = -MulDiv(std::max(Round(CanvasFont->Size() * ZoomFactor), 1), CanvasFont->PixelsPerInch(), 72);
  return true;
}

void TVodCanvas3D::TextOut3D(int X, int Y, int Z, const std::string& Text) {
  Calc3DPos(X, Y, Z);
  TLogFont font = TargetCanvas->GetLogFont();
  if (!ZoomedFont(font)) {
    TextOut(X, Y, Text);
    return;
  }
  const std::optional<TLogFont> previous = TargetCanvas->SelectFont(font);
  TextOut(X, Y, Text);
  TargetCanvas->SelectFont(previous);
}

// Only angles of 360 and more are reduced, so 725 becomes 5 while a negative angle passes
// unchanged.
void TVodCanvas3D::RotateLabel(int X, int Y, const std::string& Text, double RotDegree) {
  while (RotDegree >= 360) RotDegree -= 360;
  CanvasBrush->SetStyle(bsClear);
  TLogFont font = TargetCanvas->GetLogFont();
  font.Escapement = Round(RotDegree * 10);
  // Glyphs follow the text angle unless an orientation of their own is set.
  font.Orientation = TextOrientation != 0 ? Round(TextOrientation * 10) : font.Escapement;
  font.OutPrecision = 7;
  ZoomedFont(font);
  font.Quality = VodFontAntiAlias;
  const std::optional<TLogFont> previous = TargetCanvas->SelectFont(font);
  TextOut(X, Y, Text);
  TargetCanvas->SelectFont(previous);
}

void TVodCanvas3D::RotateLabel3D(int X, int Y, int Z, const std::string& Text, double RotDegree) {
  Calc3DPos(X, Y, Z);
  RotateLabel(X, Y, Text, RotDegree);
}

}  // namespace lt
