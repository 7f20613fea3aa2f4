/*
 * Holds the settings of a colour gradient and paints them onto a canvas. Every setter stores a
 * value and calls DoChanged, which forwards to OnChange, only when the value changed; Assign
 * copies everything with the handler detached and reports once. Draw picks a path by angle:
 * unrotated fills go to the canvas's GradientFill, split in halves for a middle colour, while
 * rotated ones are painted into an oversized bitmap and drawn back centred and clipped. An
 * optional sub-gradient, made lazily with the owner's handler, is blended over the result.
 */
#include "charting/canvas/gradient.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "charting/canvas/blend.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/vod_globals.h"
#include "charting/core/rounding.h"
#include "charting/core/store.h"

namespace lt {

TCustomVodGradient::TCustomVodGradient(TNotifyEvent ChangedEvent) : OnChange(std::move(ChangedEvent)) {}

TCustomVodGradient::~TCustomVodGradient() = default;

void TCustomVodGradient::DoChanged() {
  if (OnChange) OnChange(this);
}

void TCustomVodGradient::SetAngle(int Value) {
  if (StoreIfChanged(FAngle, Value)) DoChanged();
}
void TCustomVodGradient::SetBalance(int Value) {
  if (StoreIfChanged(FBalance, Value)) DoChanged();
}
void TCustomVodGradient::SetDirection(TGradientDirection Value) {
  if (StoreIfChanged(FDirection, Value)) DoChanged();
}
void TCustomVodGradient::SetEndColor(TColor Value) {
  if (StoreIfChanged(FEndColor, Value)) DoChanged();
}
void TCustomVodGradient::SetRadialX(int Value) {
  if (StoreIfChanged(FRadialX, Value)) DoChanged();
}
void TCustomVodGradient::SetRadialY(int Value) {
  if (StoreIfChanged(FRadialY, Value)) DoChanged();
}
void TCustomVodGradient::SetStartColor(TColor Value) {
  if (StoreIfChanged(FStartColor, Value)) DoChanged();
}
void TCustomVodGradient::SetVisible(bool Value) {
  if (StoreIfChanged(FVisible, Value)) DoChanged();
}

// Passing clNone only switches the middle colour off and leaves FMidColor as it was, so a later
// UseMiddleColor brings the old colour back; any other value switches it on.
void TCustomVodGradient::SetMidColor(TColor Value) {
  if (FUseMiddle) {
    if (Value == clNone) {
      FUseMiddle = false;
      DoChanged();
    } else if (StoreIfChanged(FMidColor, Value)) {
      DoChanged();
    }
  } else if (Value != clNone) {
    FUseMiddle = true;
    FMidColor = Value;
    DoChanged();
  }
}

void TCustomVodGradient::UseMiddleColor() {
  if (StoreIfChanged(FUseMiddle, true)) DoChanged();
}

TSubGradient* TCustomVodGradient::GetSub() {
  // The new sub-gradient gets a copy of the current OnChange; SetHandler is what keeps the two in
  // step later.
  if (!FSub) FSub = std::make_unique<TSubGradient>(OnChange);
  return FSub.get();
}

void TCustomVodGradient::SetSub(const TSubGradient* Value) {
  TSubGradient* sub = GetSub();
  sub->Assign(Value);
  // Assign copies the gradient fields only, so the transparency is carried over separately, firing
  // the handler again if it differs.
  if (Value) sub->SetTransparency(Value->Transparency());
}

void TCustomVodGradient::Assign(const TPersistent* Source) {
  const auto* gradient = dynamic_cast<const TCustomVodGradient*>(Source);
  if (!gradient) {
    TPersistent::Assign(Source);
    return;
  }
  // An equal source returns before anything fires, so assigning it sends no notification.
  if (gradient == this || SameAs(*gradient)) return;
  // One notification for the whole copy; the sub-gradient reports to the same handler.
  TNotifyEvent event = std::move(OnChange);
  // Detaching this gradient and its sub-gradient lets the field copies and SetSub's setters run
  // without reporting each step.
  SetHandler(nullptr);
  FAngle = gradient->FAngle;
  FBalance = gradient->FBalance;
  FDirection = gradient->FDirection;
  FEndColor = gradient->FEndColor;
  FMidColor = gradient->FMidColor;
  FRadialX = gradient->FRadialX;
  FRadialY = gradient->FRadialY;
  FStartColor = gradient->FStartColor;
  // Only an existing sub-gradient is copied: reading the source's would make one, whose
  // copy would make another, without end.
  if (gradient->FSub)
    SetSub(gradient->FSub.get());
  else
    FSub.reset();
  FVisible = gradient->FVisible;
  FUseMiddle = gradient->FUseMiddle;
  // Reattaching through SetHandler also reaches a sub-gradient that SetSub just created.
  SetHandler(event);
  DoChanged();
}

bool TCustomVodGradient::SameAs(const TCustomVodGradient& Other) const {
  if (FAngle != Other.FAngle || FBalance != Other.FBalance || FDirection != Other.FDirection ||
      FEndColor != Other.FEndColor || FMidColor != Other.FMidColor || FRadialX != Other.FRadialX ||
      FRadialY != Other.FRadialY || FStartColor != Other.FStartColor || FVisible != Other.FVisible ||
      FUseMiddle != Other.FUseMiddle)
    return false;
  // A sub-gradient on one side only makes the two differ; none on either side counts as equal.
  if (!FSub || !Other.FSub) return !FSub && !Other.FSub;
  return FSub->Transparency() == Other.FSub->Transparency() && FSub->SameAs(*Other.FSub);
}

void TCustomVodGradient::SetHandler(const TNotifyEvent& Event) {
  OnChange = Event;
  if (FSub) FSub->SetHandler(Event);
}

void TSubGradient::SetTransparency(TVodTransparency Value) {
  if (FTransparency == Value) return;
  FTransparency = Value;
  DoChanged();
}

void TVodFontGradient::SetOutline(bool Value) {
  if (FOutline == Value) return;
  FOutline = Value;
  DoChanged();
}

// --- Drawing ---

namespace {

TColor Grey(TColor Color) {
  const TColor c = ColorToRGB(Color);
  // Plain average of the channels, truncated: pure red (255, 0, 0) becomes (85, 85, 85).
  const int g = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
  return RGB(g, g, g);
}

}  // namespace

void TCustomVodGradient::Draw(TVodCanvas& Canvas, const TRect& Rect, int RoundSize) {
  if (FAngle != 0)
    DrawRotated(Canvas, Rect);
  else
    DrawUnrotated(Canvas, Rect, RoundSize);
}

void TCustomVodGradient::DrawUnrotated(TVodCanvas& Canvas, const TRect& Rect, int RoundSize) {
  const bool mono = Canvas.GetMonochrome();
  const TColor start = mono ? Grey(FStartColor) : FStartColor;
  const TColor end = mono ? Grey(FEndColor) : FEndColor;
  const TColor middle = mono ? Grey(FMidColor) : FMidColor;
  if (RoundSize > 0) Canvas.ClipRectangle(Rect, RoundSize);
  if (FDirection == gdRadial) {
    Canvas.GradientFill(Rect, start, end, gdRadial, FBalance, FRadialX, FRadialY);
  } else if (!FUseMiddle || FDirection == gdDiagonalUp || FDirection == gdDiagonalDown) {
    Canvas.GradientFill(Rect, start, end, FDirection, FBalance, 0, 0);
  } else if (FDirection == gdTopBottom || FDirection == gdBottomTop) {
    // The halves split at the integer midpoint: Top 10, Bottom 31 gives m = 20, so the lower half
    // is one pixel taller. Each half runs between the middle colour and one end colour at balance
    // 50, ignoring FBalance.
    const int m = (Rect.Top + Rect.Bottom) / 2;
    const TRect upper{Rect.Left, Rect.Top, Rect.Right, m};
    const TRect lower{Rect.Left, m, Rect.Right, Rect.Bottom};
    if (FDirection == gdTopBottom) {
      Canvas.GradientFill(upper, middle, end, FDirection, 50, 0, 0);
      Canvas.GradientFill(lower, start, middle, FDirection, 50, 0, 0);
    } else {
      Canvas.GradientFill(upper, start, middle, FDirection, 50, 0, 0);
      Canvas.GradientFill(lower, middle, end, FDirection, 50, 0, 0);
    }
  } else if (FDirection == gdLeftRight || FDirection == gdRightLeft) {
    const int m = (Rect.Left + Rect.Right) / 2;
    const TRect left{Rect.Left, Rect.Top, m, Rect.Bottom};
    const TRect right{m, Rect.Top, Rect.Right, Rect.Bottom};
    if (FDirection == gdLeftRight) {
      Canvas.GradientFill(left, middle, end, FDirection, 50, 0, 0);
      Canvas.GradientFill(right, start, middle, FDirection, 50, 0, 0);
    } else {
      Canvas.GradientFill(left, start, middle, FDirection, 50, 0, 0);
      Canvas.GradientFill(right, middle, end, FDirection, 50, 0, 0);
    }
  } else {
    Canvas.GradientFill(Rect, start, end, FDirection, 50, 0, 0);
  }
  if (FSub && FSub->Visible()) DrawSubGradient(Canvas, Rect, RoundSize);
  if (RoundSize > 0) Canvas.UnClipRectangle();
}

void TCustomVodGradient::DrawSubGradient(TVodCanvas& Canvas, const TRect& Rect, int RoundSize) {
  // The blend object from BeginBlending is handed back to EndBlending after drawing; a radial
  // sub-gradient goes to DrawRadial, others through Draw with the same rounding.
  std::unique_ptr<TVodBlend> blend = Canvas.BeginBlending(Rect, FSub->Transparency());
  if (FSub->Direction() == gdRadial)
    FSub->DrawRadial(Canvas, Rect);
  else
    FSub->Draw(Canvas, Rect, RoundSize);
  Canvas.EndBlending(std::move(blend));
}

void TCustomVodGradient::DrawRotated(TVodCanvas& Canvas, const TRect& Rect) {
  const int w = Rect.Right - Rect.Left, h = Rect.Bottom - Rect.Top;
  const double a = (360 - FAngle) * VodPiStep;
  const double s = std::sin(a), c = std::cos(a);
  int bw, bh;
  // The sign of s * c picks which combination of width and height spans the rotated box. Example:
  // s = c ≈ 0.707, w = 100, h = 50 gives bw = bh = round(35.4 + 70.7) + 2 = 108.
  if (s * c > 0) {
    bw = std::abs(Round(h * s + w * c)) + 2;
    bh = std::abs(Round(h * c + w * s)) + 2;
  } else {
    bw = std::abs(Round(h * s - w * c)) + 2;
    bh = std::abs(Round(h * c - w * s)) + 2;
  }
  TBitmap bitmap(bw, bh);
  {
    // A temporary unbuffered 3D canvas draws straight into the bitmap; its block ends before the
    // bitmap is rotated and copied out.
    TVodCanvas3D temporary;
    temporary.SetUseBuffer(false);
    temporary.SetCanvas(&bitmap.Canvas());
    const int angle = FAngle;
    FAngle = 0;
    DrawUnrotated(temporary, {0, 0, bw, bh}, 0);
    FAngle = angle;
  }
  if (VodGradientRotate) VodGradientRotate(*this, bitmap);
  Canvas.ClipRectangle(Rect);
  // The bitmap is centred on Rect: with w = 100 and bw = 108 it starts 4 pixels left of Rect.Left,
  // and the clip trims the overhang.
  Canvas.Draw(Rect.Left - (bitmap.Width() - w) / 2, Rect.Top - (bitmap.Height() - h) / 2, &bitmap);
  const TBrushStyle style = Canvas.CanvasBrush->Style();
  Canvas.CanvasBrush->SetStyle(bsClear);
  Canvas.Rectangle(Rect);
  Canvas.CanvasBrush->SetStyle(style);
  Canvas.UnClipRectangle();
}

void TCustomVodGradient::DrawRadial(TVodCanvas& Canvas, const TRect& Rect) {
  const TRect r = OrientRectangle(Rect);
  Canvas.ClipRectangle(r);
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w > 0 || h > 0) {
    const bool mono = Canvas.GetMonochrome();
    const TColor start = ColorToRGB(mono ? Grey(FStartColor) : FStartColor);
    const TColor end = ColorToRGB(mono ? Grey(FEndColor) : FEndColor);
    // Up to 255 rings, one per pixel of the larger side: w = 100, h = 60 gives 100 steps with xs =
    // 0.5 and ys = 0.3.
    int steps = std::min(255, std::max(w, h));
    const double inv = 1.0 / steps;
    const double xs = w * 0.5 * inv, ys = h * 0.5 * inv;
    const int s[3] = {GetRValue(start), GetGValue(start), GetBValue(start)};
    double d[3] = {static_cast<double>(GetRValue(end) - s[0]), static_cast<double>(GetGValue(end) - s[1]),
                   static_cast<double>(GetBValue(end) - s[2])};
    // At balance 50 the deltas become per-step increments, so ring i is the start colour plus i
    // increments.
    if (FBalance == 50)
      for (double& v : d) v *= inv;
    const TPenStyle penStyle = Canvas.CanvasPen->Style();
    const TColor brushColor = Canvas.CanvasBrush->Color();
    const TBrushStyle brushStyle = Canvas.CanvasBrush->Style();
    Canvas.CanvasPen->SetStyle(psClear);
    Canvas.CanvasBrush->SetStyle(bsSolid);
    Canvas.CanvasBrush->SetColor(end);
    // The rectangle is filled with the end colour first, so corners outside the largest ellipse
    // still show it.
    Canvas.FillRect(r);
    if (w % 2 != 0 || h % 2 != 0) --steps;
    const double cx = FRadialX + 1 + (r.Left + r.Right) * 0.5;
    const double cy = FRadialY + 1 + (r.Top + r.Bottom) * 0.5;
    // Rings are drawn from the largest to the smallest so each covers the middle of the one
    // before; the innermost takes the start colour.
    for (int i = steps; i >= 0; --i) {
      int c[3];
      if (FBalance == 50) {
        for (int k = 0; k < 3; ++k) c[k] = (s[k] + Round(i * d[k])) & 0xFF;
      } else {
        // Other balances bend the ramp by a power whose exponent runs from 0.5 at balance 0 to 2.0
        // at balance 100; the outermost ring has f = 1.
        const double f = std::pow((1.0 + i) / (1.0 + steps), FBalance * 0.015 + 0.5);
        for (int k = 0; k < 3; ++k) c[k] = s[k] + Round(f * d[k]);
      }
      Canvas.CanvasBrush->SetColor(RGB(c[0], c[1], c[2]));
      Canvas.Ellipse(Round(cx - i * xs), Round(cy - i * ys), Round(cx + i * xs), Round(cy + i * ys));
    }
    Canvas.CanvasBrush->SetColor(brushColor);
    Canvas.CanvasBrush->SetStyle(brushStyle);
    Canvas.CanvasPen->SetStyle(penStyle);
  }
  Canvas.UnClipRectangle();
  if (FSub && FSub->Visible()) DrawSubGradient(Canvas, r, 0);
}

void TCustomVodGradient::Draw(TVodCanvas& Canvas, std::span<const TPoint> Points) {
  Canvas.CanvasPen->SetStyle(psClear);
  Canvas.PolygonGradient(Points, this);
}

void TCustomVodGradient::Draw(TCanvas3D& Canvas, std::span<const TPoint> Points, int Z) {
  TPointArray projected;
  Canvas.Calc3DPoints(Points, Z, projected);
  Draw(static_cast<TVodCanvas&>(Canvas), projected);
}

void TCustomVodGradient::Draw(TCanvas3D& Canvas, std::span<const TPoint> Points, int Z, bool Is3D) {
  // A flat polygon is passed through unprojected and without touching the pen, unlike the
  // overloads above.
  if (!Is3D) {
    Canvas.PolygonGradient(Points, this);
    return;
  }
  TPointArray projected;
  Canvas.Calc3DPoints(Points, Z, projected);
  Canvas.PolygonGradient(projected, this);
}

}  // namespace lt
