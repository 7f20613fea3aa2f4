// Drawing one mark, hitting marks with the mouse and keeping marks apart.

#include <cmath>

#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/engine/series.h"
#include "charting/engine/series_marks.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/utils/hit_tests.h"

namespace lt {

namespace {

TRect Offset(const TRect& R, int DX, int DY) { return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

// Overlap needs a positive shared width and height. Boxes {0,0,10,10} and {10,0,20,10} only touch,
// since the larger Left, 10, is not below the smaller Right, 10, so they do not count as
// overlapping.
bool Intersect(const TRect& A, const TRect& B) {
  return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

}  // namespace

// This runs only when the panel is 3D and the canvas cannot rotate fully. Then ArrowEnd alone is
// projected at ZPosition, and Point keeps its offset from it: ArrowEnd (100,50) projected to
// (110,45) moves Point (90,30) to (100,25). Result may be Point itself, since the new value is
// built in full before it is stored.
void TSeriesMarks::ConvertTo2D(const TPoint& ArrowEnd, const TPoint& Point, TPoint& Result) {
  TCustomVodPanel* panel = Parent();
  if (panel && panel->View3D() && !panel->Canvas().GetSupportsFullRotation()) {
    const TPoint p = panel->Canvas().Calculate3DPosition(ArrowEnd, ZPosition);
    Result = {p.X - (ArrowEnd.X - Point.X), p.Y - (ArrowEnd.Y - Point.Y)};
  } else {
    Result = Point;
  }
}

// Walks the stored positions from the highest index down, so where boxes overlap, the mark drawn
// last by the ascending loop of DrawMarks wins. A turned mark is tested as the polygon of its
// rotated corners, and an upright one as a rectangle; -1 means no mark holds the point.
int TSeriesMarks::Clicked(int X, int Y) {
  for (int i = FPositions.Count() - 1; i >= 0; --i) {
    const TSeriesMarkPosition* position = FPositions.Get(i);
    if (!position || !DrawsEvery(i)) continue;
    TPoint p;
    ConvertTo2D(position->ArrowEnd, position->LeftTop, p);
    const TRect box{p.X, p.Y, p.X + position->Width, p.Y + position->Height};
    if (FAngle > 0) {
      const TFourPoints corners = RectToFourPoints(box, FAngle % 360);
      if (PointInPolygon({X, Y}, corners.data(), 3)) return i;
    } else if (PointInRect(box, X, Y)) {
      return i;
    }
  }
  return -1;
}

// A stored Custom position replaces the computed one, keeping only a fixed arrow start. Otherwise
// the computed position is stored, so Clicked and AntiOverlap later see where the mark was drawn.
void TSeriesMarks::UsePosition(int Index, TSeriesMarkPosition& Position) {
  TSeriesMarkPosition& stored = FPositions.Ensure(Index);
  if (stored.Custom) {
    // FixedStart and ArrowStart must be read before Assign overwrites them with the stored values.
    const TPoint start = Position.ArrowStart;
    const bool fixed = Position.FixedStart;
    Position.Assign(stored);
    if (fixed) Position.ArrowStart = start;
  } else {
    stored.Assign(Position);
  }
}

// Grows the bounds by the frame width to the right and bottom, and by the shadow toward the side
// it falls. Bounds {10,10,60,30} with frame width 2 and shadow sizes 3 and -2 become {10,8,65,32}.
// The box is then moved by the same shift that ConvertTo2D gives LeftTop.
TRect TSeriesMarks::OverlapBox(int Index, const TSeriesMarkPosition& Position) {
  TRect r = Position.Bounds();
  TVodCustomShape& item = MarkItem(Index);
  if (item.Frame().Visible()) {
    r.Right += item.Frame().Width();
    r.Bottom += item.Frame().Width();
  }
  if (const TVodShadow* shadow = item.ShadowIfAny()) {
    const int h = shadow->HorizSize(), v = shadow->VertSize();
    (h > 0 ? r.Right : r.Left) += h;
    (v > 0 ? r.Bottom : r.Top) += v;
  }
  TPoint p;
  ConvertTo2D(Position.ArrowEnd, Position.LeftTop, p);
  return Offset(r, p.X - Position.LeftTop.X, p.Y - Position.LeftTop.Y);
}

void TSeriesMarks::AntiOverlap(int First, int ValueIndex, TSeriesMarkPosition& Position) {
  const TRect box = OverlapBox(ValueIndex, Position);
  for (int j = std::max(First, 0); j < ValueIndex; ++j) {
    const TSeriesMarkPosition* other = FPositions.Get(j);
    if (!other) continue;
    const TRect otherBox = OverlapBox(j, *other);
    if (!Intersect(box, otherBox)) continue;
    // A box starting above the other moves up by the overlap; otherwise it moves down. Rows 10..30
    // against 25..45 give d 5 and rows 5..25. Rows 20..40 against 10..30 give d -10 and rows
    // 30..50. The arrow end and bend move with the box, while the arrow start stays.
    const int d = otherBox.Top > box.Top ? box.Bottom - otherBox.Top : box.Top - otherBox.Bottom;
    Position.LeftTop.Y -= d;
    Position.ArrowEnd.Y -= d;
    if (Position.UseMiddle) Position.MiddlePoint.Y -= d;
  }
}

void TSeriesMarks::ApplyArrowLength(TSeriesMarkPosition& Position) {
  if (FCallout) FCallout->ApplyArrowLength(Position);
}

void TSeriesMarks::InternalDraw(int Index, TColor AColor, const std::string& Text, TSeriesMarkPosition& Position) {
  // UsePosition runs first, so a custom stored position takes over before anything is drawn.
  UsePosition(Index, Position);
  DrawItem(MarkItem(Index), AColor, Text, Position);
}

void TSeriesMarks::DrawItem(TVodCustomShape& Shape, TColor AColor, const std::string& Text,
                            TSeriesMarkPosition& Position) {
  TCustomVodPanel* panel = Parent();
  if (!panel) return;
  TCanvas3D& canvas = panel->Canvas();
  // The callout goes first, so the box drawn after it covers the arrow's end.
  if (FCallout && (FCallout->Visible() || FCallout->Arrow().Visible()))
    FCallout->Draw(AColor, Position.ArrowStart, Position.MiddlePoint, Position.ArrowEnd, ZPosition,
                   Position.UseMiddle);

  if (Shape.Transparent()) {
    // A transparent mark clears the brush and background, so only the frame and text show.
    canvas.CanvasBrush->SetStyle(bsClear);
    canvas.SetBackMode(cbmTransparent);
  } else {
    canvas.AssignBrush(&Shape.Brush(), Shape.Color());
  }
  if (Shape.Frame().Visible()) canvas.AssignVisiblePen(&Shape.Frame());

  // LeftTop is converted in place, so Position leaves holding screen coordinates.
  ConvertTo2D(Position.ArrowEnd, Position.LeftTop, Position.LeftTop);
  TRect box{Position.LeftTop.X, Position.LeftTop.Y, Position.LeftTop.X + Position.Width,
            Position.LeftTop.Y + Position.Height};
  // Custom positions are kept relative to where the chart is drawn.
  if (Position.Custom) box = Offset(box, panel->ChartBounds.Left, panel->ChartBounds.Top);
  const int angle = FAngle % 360;
  Shape.DrawRectRotated(*panel, box, angle, ZPosition + 1);

  bool symbolDrawn = false;
  int symbolWidth = 0;
  if (FSymbol && FSymbol->ShouldDraw()) {
    const int fontHeight = canvas.GetFontHeight();
    FSymbol->SetColor(AColor);
    FSymbol->SetTransparent(false);
    // The symbol is inset 4 pixels from the left and 3 from the top: a font height of 16 gives
    // {Left+4, Top+3, Left+15, Top+14}, which is 11 pixels wide.
    const TRect r{box.Left + 4, box.Top + 3, box.Left + fontHeight - 1, box.Top + fontHeight - 2};
    FSymbol->DrawRectRotated(*panel, r, angle, ZPosition + 1);
    symbolDrawn = true;
    symbolWidth = r.Right - r.Left;
  }

  // Clearing the brush again keeps the text's background from painting over the box.
  canvas.CanvasBrush->SetStyle(bsClear);
  canvas.SetBackMode(cbmTransparent);
  TRect textRect = box;
  textRect.Left += 2;
  // Text starts 2 pixels in, and past the symbol plus a 4-pixel gap when one was drawn.
  if (symbolDrawn) textRect.Left += symbolWidth + 4;
  canvas.AssignFont(&Shape.Font());
  if (FFontSeriesColor) canvas.CanvasFont->SetColor(AColor);
  DrawText(textRect, Text, Shape);
}

// Passes the marks themselves as the shape, so their own text format and frame apply.
void TSeriesMarks::DrawText(const TRect& Rect, const std::string& Text) { DrawText(Rect, Text, *this); }

void TSeriesMarks::DrawText(const TRect& Rect, const std::string& Text, TVodCustomShape& Shape) {
  TCustomVodPanel* panel = Parent();
  if (!panel) return;
  TCanvas3D& canvas = panel->Canvas();
  const int left = FMargins->LeftPixels(), top = FMargins->TopPixels();
  const int right = FMargins->RightPixels(), bottom = FMargins->BottomPixels();
  // cx and cy are the centre of Rect inside the margins: Left 0 and Right 100 with margins 4 and 6
  // give cx 49.
  const int cx = (Rect.Left + left + Rect.Right - right) / 2;
  const int cy = (Rect.Top + top + Rect.Bottom - bottom) / 2;
  int x = cx;
  switch (FTextAlign) {
    case taCenter: canvas.SetTextAlign(TA_CENTER); break;
    case taLeftJustify:
      canvas.SetTextAlign(TA_LEFT);
      x = Rect.Left + left;
      break;
    case taRightJustify:
      canvas.SetTextAlign(TA_RIGHT);
      x = Rect.Right - right;
      break;
  }
  // HTML text is drawn once at the top margin, without splitting into lines or turning.
  if (Shape.TextFormat() == ttfHtml) {
    canvas.TextOut(x, Rect.Top + top, Text, true);
    return;
  }
  const int h = canvas.GetFontHeight();
  const int frame = Shape.Frame().Visible() ? (Shape.Frame().Width() - 1) / 2 : 0;
  const int angle = FAngle % 360;
  const bool text3D = canvas.GetSupports3DText();
  int i = 0;
  std::size_t start = 0;
  // Looping while start is at most the size draws an empty last line after a trailing separator,
  // and one empty line for empty text.
  while (start <= Text.size()) {
    std::size_t end = Text.find(VodLineSeparator, start);
    if (end == std::string::npos) end = Text.size();
    const std::string line = Text.substr(start, end - start);
    int lx = x, ly;
    if (angle == 0) {
      ly = Rect.Top + top + i * h + frame;
    } else {
      const double a = angle * VodPiStep;
      // On a turned mark, each line's offset d from the centre is rotated around (cx, cy).
      const int d = i * h - (Rect.Bottom + bottom - cy) + frame;
      lx = cx + Round(d * std::sin(a));
      ly = cy + Round(d * std::cos(a));
      if (angle == 90) ++lx;
    }
    // Only canvases with 3D text place lines at ZPosition; the rest draw them flat with
    // RotateLabel.
    if (text3D) {
      if (angle == 0)
        canvas.TextOut3D(lx, ly, ZPosition, line);
      else
        canvas.RotateLabel3D(lx, ly, ZPosition, line, angle);
    } else {
      canvas.RotateLabel(lx, ly, line, angle);
    }
    ++i;
    start = end + 1;
  }
}

}  // namespace lt
