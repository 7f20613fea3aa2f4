/*
 * Draws the drop shadow of a chart element in one of three ways and keeps the shadow's settings,
 * notifying an owner through OnChange when one changes. A flat shadow is the offset shape filled
 * in the shadow colour, or rotated. A stepped shadow is a run of one-pixel lines whose colour
 * brightens step by step. A smooth shadow is the shape drawn into a mask bitmap, blurred by
 * VodShadowSmooth and multiplied into the 3D canvas's buffer bitmap. Each public Draw call saves
 * the pen and brush, then calls PrepareCanvas, draws, and calls FinishBlending, so a transparent
 * shadow's blend is opened and closed around the drawing.
 */
#include "charting/canvas/shadow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "charting/canvas/blend.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/core/store.h"

namespace lt {

TVodShadow::TVodShadow(TNotifyEvent ChangedEvent) : OnChange(std::move(ChangedEvent)) {}

TVodShadow::~TVodShadow() = default;

// OnChange may be empty, so it is only called when set.
void TVodShadow::Changed() {
  if (OnChange) OnChange(this);
}

namespace {

// Pen and brush of the canvas as they were before a shadow was drawn.
class SavedTools {
public:
  // Copies the pen and brush by value, and the destructor assigns them back, so every exit from a
  // Draw restores the canvas tools. This includes the early return when PrepareCanvas finds
  // nothing to draw.
  explicit SavedTools(TVodCanvas& Canvas) : FCanvas(Canvas) {
    FPen.Assign(Canvas.CanvasPen);
    FBrush.Assign(Canvas.CanvasBrush);
  }
  ~SavedTools() {
    FCanvas.CanvasPen->Assign(&FPen);
    FCanvas.CanvasBrush->Assign(&FBrush);
  }

private:
  TVodCanvas& FCanvas;
  TPen FPen;
  TBrush FBrush;
};

// Moves the whole rectangle by (H, V) without changing its size, for example (10,10,50,30) shifted
// by (3,3) gives (13,13,53,33).
TRect Shifted(const TRect& R, int H, int V) { return {R.Left + H, R.Top + V, R.Right + H, R.Bottom + V}; }

}  // namespace

// Each setter fires Changed only when StoreIfChanged reports that the stored value differs, so
// assigning the same value twice notifies once.
void TVodShadow::SetClip(bool Value) {
  if (StoreIfChanged(FClip, Value)) Changed();
}
void TVodShadow::SetColor(TColor Value) {
  if (StoreIfChanged(FColor, Value)) Changed();
}
void TVodShadow::SetHorizSize(int Value) {
  if (StoreIfChanged(FHorizSize, Value)) Changed();
}
void TVodShadow::SetSmooth(bool Value) {
  if (StoreIfChanged(FSmooth, Value)) Changed();
}
void TVodShadow::SetSmoothBlur(int Value) {
  if (StoreIfChanged(FSmoothBlur, Value)) Changed();
}
void TVodShadow::SetTransparency(TVodTransparency Value) {
  if (StoreIfChanged(FTransparency, Value)) Changed();
}
void TVodShadow::SetVertSize(int Value) {
  if (StoreIfChanged(FVertSize, Value)) Changed();
}
void TVodShadow::SetVisible(bool Value) {
  if (StoreIfChanged(FVisible, Value)) Changed();
}

// For HorizSize -6 and VertSize 4 the size is 6.
int TVodShadow::GetSize() const { return std::max(std::abs(FHorizSize), std::abs(FVertSize)); }

// Compares against both sizes before overwriting them, so Changed fires if either one differed.
void TVodShadow::SetSize(int Value) {
  const bool changed = FHorizSize != Value || FVertSize != Value;
  FHorizSize = FVertSize = Value;
  if (changed) Changed();
}

// Sets the defaults together with the current values and fires no Changed, so it suits setup
// before an owner listens.
void TVodShadow::InitValues(TColor AColor, int ASize) {
  FColor = FDefaultColor = AColor;
  FHorizSize = FVertSize = FDefaultSize = ASize;
}

void TVodShadow::Assign(const TPersistent* Source) {
  const auto* shadow = dynamic_cast<const TVodShadow*>(Source);
  if (!shadow) {
    TPersistent::Assign(Source);
    return;
  }
  // Self-assignment and a source whose copied fields already match return early, so no Changed
  // fires. Clip is neither compared nor copied.
  if (shadow == this) return;
  if (FColor == shadow->FColor && FHorizSize == shadow->FHorizSize && FVertSize == shadow->FVertSize &&
      FSmooth == shadow->FSmooth && FSmoothBlur == shadow->FSmoothBlur && FTransparency == shadow->FTransparency &&
      FVisible == shadow->FVisible)
    return;
  FColor = shadow->FColor;
  FHorizSize = shadow->FHorizSize;
  FVertSize = shadow->FVertSize;
  FSmooth = shadow->FSmooth;
  FSmoothBlur = shadow->FSmoothBlur;
  FTransparency = shadow->FTransparency;
  FVisible = shadow->FVisible;
  Changed();
}

bool TVodShadow::ValidCanvas(TVodCanvas& Canvas) {
  auto* canvas = dynamic_cast<TVodCanvas3D*>(&Canvas);
  // DrawSmooth relies on this check, because it static_casts the canvas to TVodCanvas3D and writes
  // into Bitmap(). Every caller tests ValidCanvas before calling it.
  return canvas && !canvas->GetMonochrome() && canvas->Bitmap();
}

bool TVodShadow::PrepareCanvas(TVodCanvas& Canvas, const TRect& Rect, int Z) {
  // With no colour, or both offsets zero, the callers return at once and do no blending.
  if (FColor == clNone || (FHorizSize == 0 && FVertSize == 0)) return false;
  // A smooth shadow on a valid canvas paints through its own mask, so the canvas brush and pen are
  // left alone in that case.
  if (!(FSmooth && ValidCanvas(Canvas))) {
    Canvas.CanvasBrush->SetStyle(bsSolid);
    Canvas.CanvasBrush->SetColor(FColor);
    Canvas.CanvasPen->SetStyle(psClear);
  }
  if (FTransparency > 0) {
    TRect r = Shifted(Rect, FHorizSize, FVertSize);
    // On a 3D canvas the blend area is the shifted rectangle projected at depth Z, so it covers
    // where the shadow lands on screen.
    if (auto* canvas3D = dynamic_cast<TCanvas3D*>(&Canvas)) r = canvas3D->RectFromRectZ(r, Z);
    FBlend = Canvas.BeginBlending(r, FTransparency);
  }
  return true;
}

void TVodShadow::FinishBlending(TVodCanvas& Canvas) {
  // FBlend is reset even when no blend was ended, so the next PrepareCanvas starts without a blend
  // left over.
  if (FTransparency != 0 && FBlend) Canvas.EndBlending(std::move(FBlend));
  FBlend.reset();
}

void TVodShadow::Draw(TVodCanvas& Canvas, const TRect& Rect, int Z, int RoundSize, double Angle) {
  SavedTools saved(Canvas);
  if (!PrepareCanvas(Canvas, Rect, Z)) return;
  // A hard shadow, or one whose offsets are both zero, is always drawn flat.
  if (!FSmooth || GetSize() == 0) {
    DrawFlat(Canvas, Rect, Z, RoundSize, Angle);
  } else if (ValidCanvas(Canvas)) {
    // On a valid canvas only an unrotated smooth shadow is drawn; a nonzero Angle draws nothing in
    // this branch.
    if (Angle == 0) DrawSmooth(Canvas, Rect, RoundSize > 0 ? Shape::RoundRectangle : Shape::Rectangle, RoundSize, {});
  } else if (Canvas.GetSupportsFullRotation()) {
    DrawFlat(Canvas, Rect, Z, RoundSize, Angle);
  } else {
    DrawStepped(Canvas, Rect, Z, RoundSize);
  }
  FinishBlending(Canvas);
}

void TVodShadow::DrawFlat(TVodCanvas& Canvas, const TRect& Rect, int Z, int RoundSize, double Angle) {
  const int h = FHorizSize, v = FVertSize;
  const TRect r = Shifted(Rect, h, v);
  auto* canvas3D = dynamic_cast<TCanvas3D*>(&Canvas);
  if (Angle != 0) {
    int cx, cy;
    RectCenter(r, cx, cy);
    // The four corners of the shifted rectangle are turned about its centre by Angle times
    // VodPiStep radians and filled as a polygon, at depth Z on a 3D canvas.
    const double s = std::sin(Angle * VodPiStep), c = std::cos(Angle * VodPiStep);
    const TPoint corners[4] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
    TPoint turned[4];
    for (int i = 0; i < 4; ++i) {
      const double dx = corners[i].X - cx, dy = corners[i].Y - cy;
      turned[i] = {cx + Round(dx * c + dy * s), cy + Round(-dx * s + dy * c)};
    }
    if (canvas3D)
      canvas3D->PolygonWithZ(turned, Z);
    else
      Canvas.Polygon(turned);
    return;
  }
  if (RoundSize >= 1) {
    Canvas.RoundRect(r, RoundSize, RoundSize);
    return;
  }
  // Only the visible strips are filled: the band below the element and the band to its right. With
  // h = v = 3 and Rect (10,10,50,30) these are (13,30,53,33) and (50,13,53,33).
  if (Canvas.GetSupportsFullRotation() && canvas3D) {
    canvas3D->RectangleWithZ({Rect.Left + h, Rect.Bottom, Rect.Right + h, Rect.Bottom + v}, Z);
    canvas3D->RectangleWithZ({Rect.Right, Rect.Top + v, Rect.Right + h, Rect.Bottom + v}, Z);
    return;
  }
  // The plain 2D case picks each strip's side by the sign of the offset. The extra pixel makes up
  // for the right and bottom edges that the clear pen leaves uncovered.
  if (v > 0)
    Canvas.Rectangle(Rect.Left + h, Rect.Bottom, Rect.Right + h, Rect.Bottom + 1 + v);
  else if (v < 0)
    Canvas.Rectangle(Rect.Left + h, Rect.Top + 1, Rect.Right + h, Rect.Top + v);
  if (h > 0)
    Canvas.Rectangle(Rect.Right, Rect.Top + v, Rect.Right + 1 + h, Rect.Bottom + v + 1);
  else if (h < 0)
    Canvas.Rectangle(Rect.Left + 1, Rect.Top + v, Rect.Left + h, Rect.Bottom + v + 1);
}

void TVodShadow::DrawStepped(TVodCanvas& Canvas, const TRect& Rect, int Z, int RoundSize) {
  if (RoundSize >= 1) {
    Canvas.RoundRect(Shifted(Rect, FHorizSize, FVertSize), RoundSize, RoundSize);
    return;
  }
  auto* canvas3D = dynamic_cast<TVodCanvas3D*>(&Canvas);
  const bool in3D = canvas3D && canvas3D->Is3D;
  const TColor rgb = ColorToRGB(FColor);
  // The brightening step spreads the distance from the colour's average channel value to 255 over
  // the lines. For an average of 128 and VertSize 4 it is Round(127 / 4) = 32 per line.
  const double grey = (GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb)) / 3.0;
  Canvas.CanvasPen->SetStyle(psSolid);
  Canvas.CanvasPen->SetWidth(1);
  // Lines fade toward white, one step each.
  if (FVertSize > 0) {
    const int step = Round((255 - grey) / FVertSize);
    TColor color = FColor;
    for (int i = 1; i <= FVertSize; ++i) {
      Canvas.CanvasPen->SetColor(color);
      // Line i sits at Rect.Bottom + i - 1, so the first and darkest line touches the element's
      // bottom edge.
      const int y = Rect.Bottom + i - 1;
      if (in3D)
        canvas3D->HorizLine3D(Rect.Left + FHorizSize, Rect.Right + FHorizSize, y, Z);
      else
        Canvas.DoHorizLine(Rect.Left + FHorizSize, Rect.Right + FHorizSize, y);
      color = ApplyBright(color, step);
    }
  }
  if (FHorizSize > 0) {
    const int step = Round((255 - grey) / FHorizSize);
    TColor color = FColor;
    for (int i = 1; i <= FHorizSize; ++i) {
      Canvas.CanvasPen->SetColor(color);
      const int x = Rect.Right + FVertSize - FHorizSize + i - 1;
      if (in3D)
        canvas3D->VertLine3D(x, Rect.Top + FVertSize, Rect.Bottom + FVertSize, Z);
      else
        Canvas.DoVertLine(x, Rect.Top + FVertSize, Rect.Bottom + FVertSize);
      color = ApplyBright(color, step);
    }
  }
}

void TVodShadow::Draw(TVodCanvas& Canvas, std::span<const TPoint> Points, int High) {
  // Only the first High + 1 points are used, clamped to the span. With High 9 and 5 points all 5
  // are used, and High -1 draws nothing.
  const auto count = static_cast<std::size_t>(std::clamp(High + 1, 0, static_cast<int>(Points.size())));
  if (count == 0) return;
  const std::span<const TPoint> polygon = Points.first(count);
  SavedTools saved(Canvas);
  const TRect bounds = PolygonBounds(polygon);
  if (!PrepareCanvas(Canvas, bounds, 0)) return;
  if (FSmooth && ValidCanvas(Canvas)) {
    TPointArray relative(polygon.begin(), polygon.end());
    // The smooth path needs the points relative to the bounds' top-left, because DrawSmooth draws
    // them into a mask that starts at Rect.Left, Rect.Top.
    for (TPoint& p : relative) p = {p.X - bounds.Left, p.Y - bounds.Top};
    DrawSmooth(Canvas, bounds, Shape::Polygon, 0, relative);
  } else {
    TPointArray shifted(polygon.begin(), polygon.end());
    for (TPoint& p : shifted) p = {p.X + FHorizSize, p.Y + FVertSize};
    Canvas.Polygon(shifted);
  }
  FinishBlending(Canvas);
}

void TVodShadow::DrawEllipse(TVodCanvas& Canvas, const TRect& Rect, int Z) {
  SavedTools saved(Canvas);
  if (!PrepareCanvas(Canvas, Rect, Z)) return;
  const TRect shifted = Shifted(Rect, FHorizSize, FVertSize);
  auto* canvas3D = dynamic_cast<TCanvas3D*>(&Canvas);
  if (!FSmooth) {
    if (canvas3D)
      canvas3D->EllipseWithZ(shifted, Z);
    else
      Canvas.Ellipse(shifted);
  } else if (ValidCanvas(Canvas)) {
    // The unshifted Rect is passed because DrawSmooth and VodShadowSmooth apply the offset
    // themselves.
    DrawSmooth(Canvas, Rect, Shape::Ellipse, 0, {});
  } else {
    // Without pixel access a smooth ellipse is faked by clipping to the shifted ellipse and
    // drawing a radial gradient from a darkened to a brightened shadow colour.
    const TRect r = canvas3D ? canvas3D->CalcRect3D(shifted, Z) : shifted;
    Canvas.ClipEllipse(r, false);
    TCustomVodGradient gradient(nullptr);
    gradient.SetDirection(gdRadial);
    gradient.SetStartColor(ApplyDark(FColor, 128));
    gradient.SetEndColor(ApplyBright(FColor, 32));
    gradient.DrawRadial(Canvas, r);
    Canvas.UnClipRectangle();
  }
  FinishBlending(Canvas);
}

void TVodShadow::DrawSmooth(TVodCanvas& Canvas, const TRect& Rect, Shape Kind, int RoundSize,
                            std::span<const TPoint> Points) {
  const int h = std::abs(FHorizSize), v = std::abs(FVertSize);
  const int w = Rect.Right - Rect.Left, height = Rect.Bottom - Rect.Top;
  // The mask leaves a margin of |h| and |v| on each side for the blur to spread into. For w 100,
  // height 50 and offsets of 4 it is 109 by 59 pixels.
  TBitmap mask(std::max(w + 1 + 2 * h, 1), std::max(height + 1 + 2 * v, 1));
  TCanvas& c = mask.Canvas();
  c.Brush().SetColor(FColor);
  c.Brush().SetStyle(bsSolid);
  c.Pen().SetStyle(psClear);
  // Without a pen the shapes cover up to one pixel short of their right and bottom:
  // the element's rectangle is w + 1 by height + 1 pixels.
  const int right = h + w + 2, bottom = v + height + 2;
  switch (Kind) {
    case Shape::Rectangle: c.Rectangle(h, v, right, bottom); break;
    case Shape::RoundRectangle: c.RoundRect(h, v, right, bottom, RoundSize, RoundSize); break;
    case Shape::Ellipse: c.Ellipse(h, v, right, bottom); break;
    case Shape::Polygon: {
      TPointArray inset(Points.begin(), Points.end());
      for (TPoint& p : inset) p = {p.X + h, p.Y + v};
      c.Polygon(inset);
      break;
    }
  }
  auto& canvas = static_cast<TVodCanvas3D&>(Canvas);
  // A plain rectangle blurs only its bottom and right edges unless FullSmoothing is set; every
  // other shape is blurred whole.
  const bool full = Kind != Shape::Rectangle || FullSmoothing;
  VodShadowSmooth(mask, canvas.Bitmap(), Rect.Left, Rect.Top, mask.Width(), mask.Height(), FHorizSize, FVertSize,
                  (FSmoothBlur + 180) * 0.01, full, &Canvas, FClip);
}

namespace {

// Weights are fixed-point values scaled by 100000 and symmetric about the centre. Radius 2 gives 5
// weights with 100000 in the middle. The sums are later divided by the total weight, so the scale
// cancels out. Radius 0 gives the single weight 100000, which leaves the pixel unchanged.
std::vector<int> Kernel(int Radius, double Base) {
  std::vector<int> weights(static_cast<std::size_t>(2 * Radius + 1));
  for (int d = -Radius; d <= Radius; ++d)
    weights[static_cast<std::size_t>(d + Radius)] =
        Radius == 0 ? 100000 : Round(std::pow(Base, -static_cast<double>(d * d) / Radius) * 100000);
  return weights;
}

}  // namespace

void VodShadowSmooth(TBitmap& Bitmap, TBitmap* Back, int Left, int Top, int Width, int Height, int HorizRadius,
                     int VertRadius, double Base, bool Full, TVodCanvas* Canvas, bool Clip) {
  Base = (Base + 180) * 0.01;
  // A negative offset moves the placement left or up by twice its size, so the shape, inset by the
  // radius in the mask, lands at Left minus the radius instead of plus it. It also forces a full
  // blur, because the edge-only shortcut covers only the right and bottom.
  if (HorizRadius < 0) {
    HorizRadius = -HorizRadius;
    Left -= 2 * HorizRadius;
    Full = true;
  }
  if (VertRadius < 0) {
    VertRadius = -VertRadius;
    Top -= 2 * VertRadius;
    Full = true;
  }
  // Width and Height are limited to the mask, so reads from ScanLine stay inside it.
  Width = std::min(Width, Bitmap.Width());
  Height = std::min(Height, Bitmap.Height());
  if (Width <= 0 || Height <= 0) return;
  const std::vector<int> horizontal = Kernel(HorizRadius, Base);
  const std::vector<int> vertical = Kernel(VertRadius, Base);

  // Horizontal pass into a work area that starts as the mask itself.
  std::vector<int> work(static_cast<std::size_t>(Width) * Height * 3);
  // The work area holds three ints per pixel, stored row by row, and keeps the horizontal result
  // at full precision for the vertical pass.
  auto at = [&](int x, int y, int k) -> int& {
    return work[(static_cast<std::size_t>(y) * Width + x) * 3 + k];
  };
  // Every pixel is first copied from the mask, so the pixels that the horizontal pass skips keep
  // their mask values.
  for (int y = 0; y < Height; ++y) {
    const std::uint8_t* row = Bitmap.ScanLine(y);
    for (int x = 0; x < Width; ++x)
      for (int k = 0; k < 3; ++k) at(x, y, k) = row[x * 3 + k];
  }
  for (int y = 0; y < Height; ++y) {
    const std::uint8_t* row = Bitmap.ScanLine(y);
    const bool edgeRow = y >= Height - (2 * VertRadius + 1);
    for (int x = 0; x < Width; ++x) {
      // Without Full, only the last 2 * VertRadius + 1 rows and the last 2 * HorizRadius + 1
      // columns are blurred. For Width 109 and radius 4, that is columns 100 to 108.
      if (!Full && !edgeRow && x < Width - (2 * HorizRadius + 1)) continue;
      long long sum[3] = {0, 0, 0}, weights = 0;
      for (int d = -HorizRadius; d <= HorizRadius; ++d) {
        const int xx = x + d;
        // Taps outside the mask are dropped and their weight is not counted, so pixels at the
        // edges are averaged over fewer neighbours rather than darkened by a border.
        if (xx < 0 || xx >= Width) continue;
        const int weight = horizontal[static_cast<std::size_t>(d + HorizRadius)];
        weights += weight;
        for (int k = 0; k < 3; ++k) sum[k] += static_cast<long long>(row[xx * 3 + k]) * weight;
      }
      if (weights > 0)
        for (int k = 0; k < 3; ++k) at(x, y, k) = static_cast<int>(sum[k] / weights);
    }
  }

  // Vertical pass, written into Back as a darkening (or into the mask itself).
  const int backWidth = Back ? Back->Width() : 0, backHeight = Back ? Back->Height() : 0;
  for (int y = 0; y < Height; ++y) {
    const int by = y + Top;
    // Rows and columns that fall outside Back are skipped, so a shadow near the bitmap's edge is
    // cut off rather than written out of bounds.
    if (Back && (by < 0 || by >= backHeight)) continue;
    std::uint8_t* target = Back ? Back->ScanLine(by) : Bitmap.ScanLine(y);
    for (int x = 0; x < Width; ++x) {
      const int bx = x + Left;
      if (Back && (bx < 0 || bx >= backWidth)) continue;
      // With Clip set, pixels that the target canvas reports as not visible are left untouched.
      if (Back && Clip && Canvas && Canvas->TargetCanvas && !Canvas->TargetCanvas->PtVisible(bx, by)) continue;
      long long sum[3] = {0, 0, 0}, weights = 0;
      for (int d = -VertRadius; d <= VertRadius; ++d) {
        const int yy = y + d;
        if (yy < 0 || yy >= Height) continue;
        const int weight = vertical[static_cast<std::size_t>(d + VertRadius)];
        weights += weight;
        for (int k = 0; k < 3; ++k) sum[k] += static_cast<long long>(at(x, yy, k)) * weight;
      }
      if (weights == 0) continue;
      // Without Back the blurred mask replaces the mask's own pixels.
      if (!Back) {
        for (int k = 0; k < 3; ++k) target[x * 3 + k] = static_cast<std::uint8_t>(sum[k] / weights);
        continue;
      }
      std::uint8_t* pixel = target + bx * 3;
      // A grey blur result scales all three channels by the same factor. A result of 255 leaves
      // Back's pixel unchanged, and 0 turns it black.
      const bool grey = sum[0] == sum[1] && sum[1] == sum[2];
      for (int k = 0; k < 3; ++k) {
        const double factor = static_cast<double>(grey ? sum[0] : sum[k]) / 255.0 / static_cast<double>(weights);
        pixel[k] = static_cast<std::uint8_t>(std::clamp(Round(pixel[k] * factor), 0, 255));
      }
    }
  }
}

}  // namespace lt
