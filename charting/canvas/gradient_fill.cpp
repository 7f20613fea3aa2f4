// Gradient fills and donut slices of the concrete canvas.

#include <algorithm>
#include <cmath>
#include <functional>

#include "charting/canvas/gradient.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"

namespace lt {

namespace {

// Colour of step I of N between two RGB colours (Balance 50: linear in integers).
class ColorSteps {
public:
  // Channel deltas may be negative; the start colour is kept whole and split again in At.
  ColorSteps(TColor Start, TColor End, int Balance) : FStart(Start), FBalance(Balance) {
    FDelta[0] = GetRValue(End) - GetRValue(Start);
    FDelta[1] = GetGValue(End) - GetGValue(Start);
    FDelta[2] = GetBValue(End) - GetBValue(Start);
  }
  TColor At(int I, int N) const {
    const int start[3] = {GetRValue(FStart), GetGValue(FStart), GetBValue(FStart)};
    int c[3];
    if (FBalance == 50) {
      // Integer division truncates toward zero: red 0 to 255 with I = 1, N = 3 gives 85, and I = N
      // lands exactly on the end colour.
      for (int k = 0; k < 3; ++k) c[k] = start[k] + FDelta[k] * I / N;
    } else {
      const double f = std::pow((1.0 + I) / (1.0 + N), FBalance * 0.015 + 0.5);
      for (int k = 0; k < 3; ++k) c[k] = start[k] + Round(FDelta[k] * f);
    }
    return RGB(c[0], c[1], c[2]);
  }

private:
  TColor FStart;
  int FBalance;
  int FDelta[3];
};

// The canvas brush for bands of one colour each; the caller's brush comes back at the end.
class BandBrush {
public:
  explicit BandBrush(TCanvas& Canvas) : FCanvas(Canvas) {
    // The brush is copied out by Assign here and copied back in the destructor, so the caller gets
    // its brush settings back.
    FSaved.Assign(&Canvas.Brush());
    Canvas.Brush().SetStyle(bsSolid);
  }
  ~BandBrush() { FCanvas.Brush().Assign(&FSaved); }
  void Fill(int X, int Y, int W, int H, TColor Color) {
    // Zero-sized bands, which the integer band boundaries can produce, draw nothing.
    if (W <= 0 || H <= 0) return;
    FCanvas.Brush().SetColor(Color);
    FCanvas.PatBlt(X, Y, W, H, PATCOPY);
  }

private:
  TCanvas& FCanvas;
  TBrush FSaved;
};

// One-pixel lines at 45 degrees across R, line I starting from the corner: top-left
// lines run down-left, bottom-left lines up-left. The caller's pen comes back at the end.
void DiagonalLines(TCanvas& Canvas, const TRect& R, bool FromBottom, int Count,
                   const std::function<TColor(int)>& ColorOf) {
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  TPen saved;
  saved.Assign(&Canvas.Pen());
  const TPoint position = Canvas.PenPos();
  TPen& pen = Canvas.Pen();
  pen.SetWidth(1);
  pen.SetStyle(psSolid);
  pen.SetMode(pmCopy);
  pen.SetExtended(TPenCap::Round, TPenJoin::Round, {});
  // Line ends are drawn one step beyond the rectangle; the clip keeps them inside.
  Canvas.SaveClip();
  Canvas.ExtSelectClipRgn(TCanvas::RectRegion(R.Left, R.Top, R.Right, R.Bottom), RGN_AND);
  for (int i = 0; i < Count; ++i) {
    TPoint a, b;
    if (!FromBottom) {
      // Start points walk along the top edge and then down the right edge, end points down the
      // left edge and then along the bottom. Example: w = 4, h = 3, i = 5 gives a at (Right - 1,
      // Top + 2) and b at (Left + 3, Bottom - 1).
      a = i < w ? TPoint{R.Left + i, R.Top} : TPoint{R.Right - 1, R.Top + i - w + 1};
      b = i < h ? TPoint{R.Left, R.Top + i} : TPoint{R.Left + i - h + 1, R.Bottom - 1};
    } else {
      a = i < w ? TPoint{R.Left + i, R.Bottom - 1} : TPoint{R.Right - 1, R.Bottom - 1 - (i - w + 1)};
      b = i < h ? TPoint{R.Left, R.Bottom - 1 - i} : TPoint{R.Left + i - h + 1, R.Top};
    }
    // The loop stops at the first line whose ends leave the rectangle, at latest i = w + h - 1, so
    // Count only bounds it.
    if (a.X >= R.Right || b.X >= R.Right || a.Y < R.Top || b.Y < R.Top || a.Y >= R.Bottom || b.Y >= R.Bottom) break;
    pen.SetColor(ColorOf(i));
    Canvas.MoveTo(a.X, a.Y);
    // One step past b: a line leaves out its end pixel.
    Canvas.LineTo(b.X - 1, FromBottom ? b.Y - 1 : b.Y + 1);
  }
  Canvas.RestoreClip();
  // Pen and pen position are restored so the caller's next LineTo starts where it did.
  pen.Assign(&saved);
  Canvas.MoveTo(position.X, position.Y);
}

}  // namespace

void TVodCanvas3D::GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                                int Balance, int RadialX, int RadialY) {
  const TRect r = OrientRectangle(Rect);
  if (Direction == gdRadial) {
    // A radial fill goes through a temporary gradient with no change handler, which draws its own
    // rings.
    TCustomVodGradient radial(nullptr);
    radial.SetDirection(gdRadial);
    radial.SetStartColor(StartColor);
    radial.SetEndColor(EndColor);
    radial.SetBalance(Balance);
    radial.SetRadialX(RadialX);
    radial.SetRadialY(RadialY);
    radial.DrawRadial(*this, r);
    return;
  }
  // Bands start from the bottom or right edge in the first colour, so the other directions swap
  // the colours first.
  if (Direction != gdTopBottom && Direction != gdLeftRight && Direction != gdDiagonalUp &&
      Direction != gdDiagonalDown)
    std::swap(StartColor, EndColor);
  GradientBands(r, ColorToRGB(StartColor), ColorToRGB(EndColor), Direction, Balance);
}

void TVodCanvas3D::GradientBands(const TRect& R, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                                 int Balance) {
  const ColorSteps steps(StartColor, EndColor, Balance);
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  if (w <= 0 || h <= 0) return;
  TCanvas& dc = *TargetCanvas;
  switch (Direction) {
    case gdTopBottom:
    case gdBottomTop: {
      // At most 256 bands, the last reaching the end colour as At(n, n). Example: h = 600 gives
      // bands of 2 or 3 pixels; h = 1 leaves n = 0 and nothing is drawn.
      const int m = std::min(h, 256), n = m - 1;
      if (n < 1) return;
      BandBrush brush(dc);
      for (int i = 0; i < m; ++i) {
        const int top = R.Bottom - (i + 1) * h / m, bottom = R.Bottom - i * h / m;
        brush.Fill(R.Left, top, w, bottom - top, steps.At(i, n));
      }
      return;
    }
    case gdLeftRight:
    case gdRightLeft: {
      const int m = std::min(w, 256), n = m - 1;
      if (n < 1) return;
      BandBrush brush(dc);
      for (int i = 0; i < m; ++i) {
        const int left = R.Right - (i + 1) * w / m, right = R.Right - i * w / m;
        brush.Fill(left, R.Top, right - left, h, steps.At(i, n));
      }
      return;
    }
    case gdFromCenter: {
      // Concentric one-pixel frames, each inset capped at half its side.
      const int n = std::max(1, w / 2 + h / 2);
      BandBrush brush(dc);
      for (int k = 0;; ++k) {
        const int rowInset = std::min(k, h / 2), columnInset = std::min(k, w / 2);
        const TRect f{R.Left + columnInset, R.Top + rowInset, R.Right - columnInset, R.Bottom - rowInset};
        if (f.Right <= f.Left || f.Bottom <= f.Top || k > std::max(w, h) / 2) break;
        const TColor color = steps.At(std::min(rowInset + columnInset, n), n);
        brush.Fill(f.Left, f.Top, f.Right - f.Left, 1, color);
        brush.Fill(f.Left, f.Bottom - 1, f.Right - f.Left, 1, color);
        brush.Fill(f.Left, f.Top, 1, f.Bottom - f.Top, color);
        brush.Fill(f.Right - 1, f.Top, 1, f.Bottom - f.Top, color);
      }
      return;
    }
    case gdFromTopLeft:
    case gdFromBottomLeft: {
      const int n = std::max(1, w + h);
      // One line per diagonal, each with its own colour step out of w + h.
      DiagonalLines(dc, R, Direction == gdFromBottomLeft, w + h, [&](int i) { return steps.At(i, n); });
      return;
    }
    case gdDiagonalUp:
    case gdDiagonalDown: {
      // At most 255 colour steps, spread over the w + h lines by scaling the index.
      const int n = std::max(1, std::min(255, w + h - 1));
      DiagonalLines(dc, R, Direction == gdDiagonalUp, w + h,
                    [&](int i) { return steps.At(n * i / (w + h), n); });
      return;
    }
    case gdRadial: return;
  }
}

void TVodCanvas3D::Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
                         double HolePercent) {
  auto at = [&](double Rx, double Ry, double A) {
    // Angles are in radians, and the Y term is subtracted because screen Y grows downward.
    return TPoint{XCenter + Round(Rx * std::cos(A)), YCenter - Round(Ry * std::sin(A))};
  };
  const TPoint outerStart = at(XRadius, YRadius, StartAngle);
  const TPoint outerEnd = at(XRadius, YRadius, EndAngle);
  const double innerX = XRadius * HolePercent * 0.01;
  const double innerY = YRadius * HolePercent * 0.01;
  TCanvas& dc = *TargetCanvas;
  dc.MoveTo(outerStart.X, outerStart.Y);
  dc.BeginPath();
  // ArcTo joins the current position to the arc start, which MoveTo placed there.
  dc.ArcTo(XCenter - XRadius, YCenter - YRadius, XCenter + XRadius, YCenter + YRadius, outerStart.X, outerStart.Y,
           outerEnd.X, outerEnd.Y);
  const int ix = Round(innerX), iy = Round(innerY);
  // The hole is left out when either inner radius rounds to zero.
  if (ix > 0 && iy > 0) {
    const TPoint innerStart = at(innerX, innerY, StartAngle);
    const TPoint innerEnd = at(innerX, innerY, EndAngle);
    // The inner arc runs clockwise from the end angle back to the start, closing the ring outline;
    // the direction is then reset to counterclockwise.
    dc.SetArcDirection(AD_CLOCKWISE);
    dc.ArcTo(XCenter - ix, YCenter - iy, XCenter + ix, YCenter + iy, innerEnd.X, innerEnd.Y, innerStart.X,
             innerStart.Y);
    dc.SetArcDirection(AD_COUNTERCLOCKWISE);
  }
  dc.EndPath();
  // The path is outlined with the pen and filled with the brush.
  dc.StrokeAndFillPath();
}

}  // namespace lt
