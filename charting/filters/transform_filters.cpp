/*
 * Filters that move pixels rather than recolour them. Flip and Reverse swap rows or columns inside
 * R in place, through the Lines the base Apply fills. Rotate and Mirror reuse those two through
 * throwaway filters made by ApplyTo, then replace the bitmap with a newly built one. Tile rewrites
 * the bitmap through CopyPixels. These three clear Lines once they no longer read through them.
 */
#include "charting/filters/transform_filters.h"

#include <algorithm>
#include <cmath>

#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/filters/smooth_stretch.h"
#include "platform/classes/properties.h"

namespace lt {

void TFlipFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  // Each step exchanges row Top + i with row Bottom - i across R's columns; for an odd row count
  // the middle row stays put.
  if (Lines.empty() || R.Left > R.Right) return;
  const int rows = R.Bottom - R.Top + 1;
  for (int i = 0; i < rows / 2; ++i)
    std::swap_ranges(Pixel(R.Left, R.Top + i), Pixel(R.Right + 1, R.Top + i), Pixel(R.Left, R.Bottom - i));
}

void TReverseFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  const int columns = R.Right - R.Left + 1;
  // Each step swaps one 3-byte pixel in column Left + i with column Right - i, on every row of R.
  for (int i = 0; i < columns / 2; ++i)
    for (int y = R.Top; y <= R.Bottom; ++y) std::swap_ranges(Pixel(R.Left + i, y), Pixel(R.Left + i + 1, y), Pixel(R.Right - i, y));
}

// ---- TRotateFilter ----

void TRotateFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  while (FAngle >= 360) FAngle -= 360;
  // The loop above brings Angle below 360 before any test, so 450 acts as 90; negative angles pass
  // through unchanged.
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty() || FAngle == 0) return;
  // A flip plus a reverse of the whole bitmap, with no resampling or size change.
  if (FAngle == 180) {
    ApplyTo(FilterClassOf<TFlipFilter>(), Bitmap);
    ApplyTo(FilterClassOf<TReverseFilter>(), Bitmap);
    return;
  }
  const int w = Bitmap.Width(), h = Bitmap.Height();
  const bool quarter = FAngle == 90 || FAngle == 270;
  const double a = (360 - FAngle) * VodPiStep;
  const double s = std::sin(a), c = std::cos(a);
  int newW = w, newH = h;
  if (quarter) {
    newW = h;
    newH = w;
  } else if (FAutoSize) {
    // Gives the bounding box of the turned image: for Angle = 30 on 100 x 50, a is 330 degrees, s
    // * c < 0, and the size comes to 112 x 93.
    if (s * c <= 0) {
      newW = std::abs(Round(w * c - h * s));
      newH = std::abs(Round(w * s - h * c));
    } else {
      newW = std::abs(Round(w * c + h * s));
      newH = std::abs(Round(w * s + h * c));
    }
  }
  // Checked after the new size is worked out but before any allocation; a bitmap under 2 x 2 is
  // left as it was.
  if (w < 2 || h < 2) return;
  TBitmap rotated(newW, newH);
  // White and clNone skip this fill and keep what a new TBitmap holds. Other colours are written
  // in blue, green, red byte order to match Pixel.
  if (FBackColor != clWhite && FBackColor != clNone) {
    const TColor back = ColorToRGB(FBackColor);
    for (int y = 0; y < newH; ++y) {
      std::uint8_t* row = rotated.ScanLine(y);
      for (int x = 0; x < newW; ++x) {
        row[3 * x] = static_cast<std::uint8_t>(GetBValue(back));
        row[3 * x + 1] = static_cast<std::uint8_t>(GetGValue(back));
        row[3 * x + 2] = static_cast<std::uint8_t>(GetRValue(back));
      }
    }
  }
  TRowLines target;
  VodCalcLines(target, rotated);
  auto put = [&](int X, int Y, const std::uint8_t* Source) { std::copy_n(Source, 3, target[static_cast<std::size_t>(Y)] + 3 * X); };
  if (FAngle == 90) {
    // At 90 degrees, source (x, y) lands at column h - 1 - y, row x. At 270 it lands at column y,
    // row w - 1 - x.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) put(h - 1 - y, x, Pixel(x, y));
  } else if (FAngle == 270) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) put(y, w - 1 - x, Pixel(x, y));
  } else {
    const int cx = newW / 2, cy = newH / 2;
    for (int y = 0; y < newH; ++y) {
      for (int x = 0; x < newW; ++x) {
        // Inverse mapping about both centres: each destination pixel looks up its nearest source
        // pixel, so there are no holes, and pixels that map outside keep the background.
        const int sx = Round((x - cx) * c - (y - cy) * s + w / 2);
        const int sy = Round((x - cx) * s + (y - cy) * c + h / 2);
        if (sx >= 0 && sx < w && sy >= 0 && sy < h) put(x, y, Pixel(sx, sy));
      }
    }
  }
  // Lines still point into the old pixels, which Assign replaces.
  Lines.clear();
  Bitmap.Assign(&rotated);
}

void TRotateFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  Creator.AddScroll("Angle", "Angle", 0, 360);
  Creator.AddColor("BackColor", "BackColor");
  Creator.AddCheckBox("AutoSize", "AutoSize");
}

void TRotateFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Float("Angle", [this] { return FAngle; }, [this](double v) { SetAngle(v); }, 0);
  List.Boolean("AutoSize", [this] { return FAutoSize; }, [this](bool v) { SetAutoSize(v); }, true);
  List.Color("BackColor", [this] { return FBackColor; }, [this](TColor v) { SetBackColor(v); }, clWhite);
}

// ---- TMirrorFilter ----

void TMirrorFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  Lines.clear();
  const int w = Bitmap.Width(), h = Bitmap.Height();
  const bool vertical = FDirection == mdDown || FDirection == mdUp;
  TBitmap doubled(vertical ? w : 2 * w, vertical ? 2 * h : h);
  // Where the image stays as it is, and where its mirrored copy goes.
  TPoint same{0, 0}, mirrored{0, 0};
  switch (FDirection) {
    case mdDown: mirrored = {0, h}; break;
    case mdUp: same = {0, h}; break;
    case mdRight: mirrored = {w, 0}; break;
    case mdLeft: same = {w, 0}; break;
  }
  CopyPixels(Bitmap, 0, 0, w, h, doubled, same.X, same.Y);
  // This flips Bitmap itself between the two copies, so the original must be copied before it and
  // the mirrored version after it.
  ApplyTo(vertical ? FilterClassOf<TFlipFilter>() : FilterClassOf<TReverseFilter>(), Bitmap);
  CopyPixels(Bitmap, 0, 0, w, h, doubled, mirrored.X, mirrored.Y);
  Bitmap.Assign(&doubled);
}

void TMirrorFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  Creator.AddCombo("Direction", "Direction");
}

void TMirrorFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Enumeration<TMirrorDirection>("Direction", {"mdDown", "mdUp", "mdRight", "mdLeft"},
                                     [this] { return FDirection; }, [this](TMirrorDirection v) { SetDirection(v); },
                                     mdDown);
}

// ---- TTileFilter ----

void TTileFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  Lines.clear();
  // Clamping here also writes the corrected counts back to the filter.
  FNumCols = std::max(FNumCols, 1);
  FNumRows = std::max(FNumRows, 1);
  // The span has no +1 here: a rectangle from 0 to 299 with 3 columns gives 99-pixel tiles.
  const int tileW = (R.Right - R.Left) / FNumCols;
  const int tileH = (R.Bottom - R.Top) / FNumRows;
  if (tileW < 1 || tileH < 1) return;
  TBitmap tile(tileW, tileH);
  SmoothStretch(Bitmap, tile);
  for (int row = 0; row < FNumRows; ++row)
    for (int col = 0; col < FNumCols; ++col) CopyPixels(tile, 0, 0, tileW, tileH, Bitmap, col * tileW, row * tileH);
}

void TTileFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  Creator.AddInteger("NumCols", "NumCols", 1, 1000);
  Creator.AddInteger("NumRows", "NumRows", 1, 1000);
}

void TTileFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Integer("NumCols", [this] { return FNumCols; }, [this](int v) { SetNumCols(v); }, 3);
  List.Integer("NumRows", [this] { return FNumRows; }, [this](int v) { SetNumRows(v); }, 3);
}

}  // namespace lt
