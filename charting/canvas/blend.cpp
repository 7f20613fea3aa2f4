/*
 * Saves a copy of the canvas pixels under a rectangle and later mixes that copy back over whatever
 * was drawn there, which makes the drawing translucent. SetRectangle must run before DoBlend: it
 * fixes FRect and the saved FBitmap, and DoBlend does nothing unless that save succeeded. Pixels
 * chooses the surface both steps use. On a buffered 3D canvas it is the canvas's own bitmap, which
 * DoBlend changes in place. Otherwise it is the target canvas's image, which DoBlend copies, mixes
 * and blits back. VodBlendBitmaps does the per-pixel mixing on both paths.
 */
#include "charting/canvas/blend.h"

#include <algorithm>

#include "charting/canvas/vod_canvas3d.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"

namespace lt {

namespace {

// The pixels the canvas draws on: the buffer bitmap of a buffered canvas, else the
// image of the target; none on a printer or a widget.
QImage* Pixels(TVodCanvas* Canvas) {
  if (auto* buffered = dynamic_cast<TVodCanvas3D*>(Canvas); buffered && buffered->Bitmap())
    return &buffered->Bitmap()->Image();
  if (Canvas->TargetCanvas && Canvas->TargetCanvas->HasPixels()) {
    Canvas->TargetCanvas->Finish();
    return Canvas->TargetCanvas->Image();
  }
  return nullptr;
}

}  // namespace

TVodBlend::TVodBlend(TVodCanvas* Canvas, const TRect& R) : FCanvas(Canvas) { SetRectangle(R); }

TVodBlend::~TVodBlend() = default;

void TVodBlend::SetRectangle(const TRect& R) {
  FValid = false;
  FBitmap.reset();
  FRect = OrientRectangle(R);
  // Only the left and top edges are clamped to 0 here; the right and bottom edges are cut to the
  // image size below, once the pixels are known.
  FRect.Left = std::max(FRect.Left, 0);
  FRect.Top = std::max(FRect.Top, 0);
  // A zero or negative width or height is widened to one pixel, e.g. Left 5 and Right 5 give Right
  // 6.
  if (FRect.Right - FRect.Left < 1) FRect.Right = FRect.Left + 1;
  if (FRect.Bottom - FRect.Top < 1) FRect.Bottom = FRect.Top + 1;
  const QImage* pixels = Pixels(FCanvas);
  // With no pixels, FValid stays false and FBitmap stays null, so DoBlend returns at once and the
  // drawing stays opaque.
  if (!pixels) return;
  FRect.Right = std::min(FRect.Right, pixels->width());
  FRect.Bottom = std::min(FRect.Bottom, pixels->height());
  const int w = FRect.Right - FRect.Left, h = FRect.Bottom - FRect.Top;
  // A rectangle that starts at or past the image's right or bottom edge becomes empty after
  // cutting: Left 300 on a 200-wide image gives Right 200 and w -100, so nothing is saved.
  if (w <= 0 || h <= 0) return;
  FBitmap = std::make_unique<TBitmap>();
  FBitmap->SetImage(pixels->copy(FRect.Left, FRect.Top, w, h));
  FValid = true;
}

void TVodBlend::DoBlend(TVodTransparency Transparency) {
  if (!FValid || FCanvas->GetMonochrome()) return;
  // Transparency 30 gives percent 70; VodBlendBitmaps then takes a = 30, so each channel moves 30%
  // of the way from the drawing toward the saved background.
  const double percent = 100 - Transparency;
  auto* buffered = dynamic_cast<TVodCanvas3D*>(FCanvas);
  // On the buffered path the mix is written straight into the canvas bitmap at FRect's offset, so
  // no blit is needed.
  if (buffered && buffered->Bitmap()) {
    VodBlendBitmaps(percent, *FBitmap, *buffered->Bitmap(), {FRect.Left, FRect.Top});
    return;
  }
  QImage* pixels = Pixels(FCanvas);
  if (!pixels) return;
  TBitmap target;
  // The pixels now under FRect are copied out, mixed at (0, 0) and then blitted back to FRect's
  // position.
  target.SetImage(pixels->copy(FRect.Left, FRect.Top, FRect.Right - FRect.Left, FRect.Bottom - FRect.Top));
  VodBlendBitmaps(percent, *FBitmap, target, {0, 0});
  FCanvas->TargetCanvas->BitBlt(FRect.Left, FRect.Top, target.Width(), target.Height(), target.Image(), 0, 0);
}

void VodBlendBitmaps(double Percent, const TBitmap& Bitmap, TBitmap& Back, TPoint Point) {
  Point.X = std::max(Point.X, 0);
  Point.Y = std::max(Point.Y, 0);
  // The saved bitmap is clipped against the part of Back that lies right of and below Point, so
  // any overhang past Back's right or bottom edge is skipped.
  const int w = std::min(Bitmap.Width(), Back.Width() - Point.X);
  const int h = std::min(Bitmap.Height(), Back.Height() - Point.Y);
  // Worked case: Percent 70 gives a = 30. With back 200 and source 100 the result is 200 + (100 -
  // 200) * 30 / 100 = 170. The difference is computed in int, so negative differences work.
  const int a = 100 - Round(Percent);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* source = Bitmap.ScanLine(y);
    // Pixels take three bytes each, so the column offset is 3 * Point.X.
    std::uint8_t* back = Back.ScanLine(y + Point.Y) + 3 * Point.X;
    for (int x = 0; x < w; ++x, source += 3, back += 3) {
      // Pure white is moved off white before mixing. Only the pixel's own three bytes are
      // compared: a wider read would run past the end of the row.
      if (back[0] == 0xFF && back[1] == 0xFF && back[2] == 0xFF) back[2] = 0xFE;
      for (int k = 0; k < 3; ++k) back[k] = static_cast<std::uint8_t>(back[k] + (source[k] - back[k]) * a / 100);
    }
  }
}

}  // namespace lt
