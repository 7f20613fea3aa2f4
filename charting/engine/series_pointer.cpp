/*
 * Draws the symbol that marks a series point, flat or in 3D, and the callout that joins a mark to
 * its point, and turns mark margins into pixels. Drawing runs from Draw to DrawPointer.
 * DrawPointer lays the shadow, opens a blend when the pointer is transparent, draws the shape with
 * DrawShape, fills any gradient with DrawGradient and then closes the blend. Setters store through
 * StoreChanged and repaint only on a real change. TCallout reuses the pointer's canvas set-up and
 * shape drawing for the symbol at the data point. TMargins::Calculate must run before its pixel
 * values are read.
 */
#include "charting/engine/series_pointer.h"

#include <algorithm>
#include <vector>

#include "charting/canvas/blend.h"
#include "charting/canvas/canvas3d.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/core/scope_exit.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"
#include "charting/engine/store_changed.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/texts/vod_const.h"

namespace lt {

namespace {

TCustomVodPanel* ChartPanel(const TChartSeries* Series) {
  // Null when there is no series or the series has no chart.
  return Series && Series->ParentChart() ? Series->ParentChart()->Panel() : nullptr;
}

// Points of the flat shapes, in drawing order.
std::vector<TPoint> ShapePoints(TSeriesPointerStyle Style, int X, int Y, int HSize, int VSize) {
  const int left = X - HSize, right = X + HSize, top = Y - VSize, bottom = Y + VSize;
  switch (Style) {
    case psTriangle: return {{left, Y + VSize}, {right, Y + VSize}, {X, Y - VSize}};
    case psDownTriangle: return {{left, Y - VSize}, {right, Y - VSize}, {X, Y + VSize}};
    case psDiamond: return {{left, Y}, {X, top}, {right, Y}, {X, bottom}};
    case psLeftTriangle: return {{left, Y}, {right, bottom}, {right, top}};
    case psRightTriangle: return {{right, Y}, {left, bottom}, {left, top}};
    case psHexagon: {
      const int h = VSize / 2;
      return {{X, top}, {right, Y - h}, {right, Y + h}, {X, bottom}, {left, Y + h}, {left, Y - h}};
    }
    default: return {};
  }
}

std::vector<TPoint> Projected(TCanvas3D& Canvas, const std::vector<TPoint>& Points, int Z) {
  std::vector<TPoint> result(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i) result[i] = Canvas.Calculate3DPosition(Points[i], Z);
  return result;
}

}  // namespace

// ---- TSeriesPointer ----

TSeriesPointer::TSeriesPointer(TChartSeries* AOwner)
    : TVodCustomShapeBrushPen(ChartPanel(AOwner)), FSeries(AOwner) {
  // Gradient and shadow changes both reach CanvasChanged.
  TNotifyEvent changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FGradient = std::make_unique<TVodGradient>(changed);
  FShadow = std::make_unique<TVodShadow>(nullptr);
  // The shadow starts hidden with size 3. OnChange is attached only after these set-up calls, so
  // they notify no one.
  FShadow->InitValues(FShadow->Color(), 3);
  FShadow->InitVisible(false);
  FShadow->OnChange = changed;
}

TSeriesPointer::~TSeriesPointer() = default;

void TSeriesPointer::SetDark3D(bool Value) {
  if (StoreChanged(FDark3D, Value)) Repaint();
}

void TSeriesPointer::SetDraw3D(bool Value) {
  if (StoreChanged(FDraw3D, Value)) Repaint();
}

void TSeriesPointer::ChangeSize(int& Size, int Value) {
  // A size below 1 throws before anything is stored.
  if (Value < 1) throw ChartException(VodMsg_CheckPointerSize);
  if (StoreChanged(Size, Value)) Repaint();
}

void TSeriesPointer::SetHorizSize(int Value) { ChangeSize(FHorizSize, Value); }

void TSeriesPointer::SetVertSize(int Value) { ChangeSize(FVertSize, Value); }

void TSeriesPointer::SetSize(int Value) {
  if (Value < 1) throw ChartException(VodMsg_CheckPointerSize);
  SetHorizSize(Value);
  SetVertSize(Value);
}

void TSeriesPointer::SetInflateMargins(bool Value) {
  if (StoreChanged(FInflateMargins, Value)) Repaint();
}

void TSeriesPointer::SetStyle(TSeriesPointerStyle Value) {
  if (StoreChanged(FStyle, Value)) Repaint();
}

void TSeriesPointer::SetTransparency(TVodTransparency Value) {
  if (StoreChanged(FTransparency, Value)) Repaint();
}

// The pointer's colour is its brush colour; the const_cast lets this const getter call Brush().
TColor TSeriesPointer::Color() const { return const_cast<TSeriesPointer*>(this)->Brush().Color(); }

void TSeriesPointer::SetColor(TColor Value) { Brush().SetColor(Value); }

// Depths come from the series, and are 0 without one.
int TSeriesPointer::StartZ() const { return FSeries ? FSeries->StartZ : 0; }

int TSeriesPointer::MiddleZ() const { return FSeries ? FSeries->MiddleZ : 0; }

int TSeriesPointer::EndZ() const { return FSeries ? FSeries->EndZ : 0; }

void TSeriesPointer::CalcHorizMargins(int& LeftMargin, int& RightMargin) const {
  // Margins grow only for a visible pointer that inflates them, and never shrink: HorizSize 4
  // raises a margin of 2 to 5 and leaves 8 alone.
  if (!FVisible || !FInflateMargins) return;
  LeftMargin = std::max(LeftMargin, FHorizSize + 1);
  RightMargin = std::max(RightMargin, FHorizSize + 1);
}

void TSeriesPointer::CalcVerticalMargins(int& TopMargin, int& BottomMargin) const {
  if (!FVisible || !FInflateMargins) return;
  TopMargin = std::max(TopMargin, FVertSize + 1);
  BottomMargin = std::max(BottomMargin, FVertSize + 1);
}

void TSeriesPointer::PrepareCanvas(TCanvas3D& Canvas, TColor AColor) {
  // A hidden pen draws nothing, and an automatic pen colour takes AColor.
  if (!Pen().Visible())
    Canvas.CanvasPen->SetStyle(psClear);
  else if (Pen().Color() == clAutoColor)
    Canvas.AssignVisiblePenColor(&Pen(), AColor);
  else
    Canvas.AssignVisiblePen(&Pen());
  TColor brushColor = Brush().Color();
  // An automatic brush colour takes AColor for solid brushes and the brush's back colour
  // otherwise.
  if (brushColor == clAutoColor) brushColor = Brush().Style() == bsSolid ? AColor : Brush().BackColor();
  Canvas.AssignBrush(&Brush(), brushColor, AColor);
}

void TSeriesPointer::Prepare() {
  if (Parent()) PrepareCanvas(Parent()->Canvas(), Color());
}

void TSeriesPointer::Draw(int X, int Y) { Draw(X, Y, Color(), FStyle); }

void TSeriesPointer::Draw(int X, int Y, TColor AColor, TSeriesPointerStyle AStyle) {
  // Without a panel, nothing is drawn.
  if (TCustomVodPanel* panel = Parent())
    DrawPointer(panel->Canvas(), panel->View3D(), X, Y, FHorizSize, FVertSize, AColor, AStyle);
}

void TSeriesPointer::DrawPointer(TCanvas3D& Canvas, bool Is3D, int X, int Y, int AHorizSize, int AVertSize,
                                 TColor AColor, TSeriesPointerStyle AStyle) {
  const TRect r{X - AHorizSize, Y - AVertSize, X + AHorizSize, Y + AVertSize};
  const int startZ = StartZ();

  // The shadow draws with its own pen and brush and gives the canvas's back.
  if (FShadow->Visible() && FShadow->Size() != 0) {
    // Only rectangles, circles and hexagons get a shadow.
    if (AStyle == psRectangle) {
      FShadow->Draw(Canvas, r, startZ, 0, 0);
    } else if (AStyle == psCircle) {
      FShadow->DrawEllipse(Canvas, r, startZ);
    } else if (AStyle == psHexagon) {
      std::vector<TPoint> points = ShapePoints(psHexagon, X, Y, AHorizSize, AVertSize);
      if (Is3D) points = Projected(Canvas, points, startZ);
      FShadow->Draw(Canvas, points, static_cast<int>(points.size()) - 1);
    }
  }

  std::unique_ptr<TVodBlend> blend;
  if (FTransparency > 0) {
    // The blend area reaches one pixel past the right and bottom edges. For an orthogonal cube it
    // also grows by the cube's depth: startZ 0 and EndZ 10 add 10 to the right and 10 above.
    TRect area{r.Left, r.Top, r.Right + 1, r.Bottom + 1};
    if (Is3D && AStyle == psRectangle && FDraw3D && Canvas.IsOrthogonal) {
      // The cube's side and top show beyond the front face.
      area.Right += EndZ() - startZ;
      area.Top -= EndZ() - startZ;
    }
    if (Is3D) area = Canvas.CalcRect3D(area, startZ);
    blend = Canvas.BeginBlending(area, FTransparency);
  }

  DrawShape(Canvas, Is3D, X, Y, AHorizSize, AVertSize, AStyle);
  if (FGradient->Visible()) DrawGradient(Canvas, Is3D, X, Y, AHorizSize, AVertSize, AColor, AStyle);

  // The blend closes after the gradient, so the shape and gradient blend together.
  if (blend) Canvas.EndBlending(std::move(blend));
}

void TSeriesPointer::DrawShape(TCanvas3D& Canvas, bool Is3D, int X, int Y, int HSize, int VSize,
                               TSeriesPointerStyle AStyle) {
  const int left = X - HSize, right = X + HSize, top = Y - VSize, bottom = Y + VSize;
  const int startZ = StartZ();
  auto polygon = [&](TSeriesPointerStyle Shape) {
    const std::vector<TPoint> points = ShapePoints(Shape, X, Y, HSize, VSize);
    Canvas.Polygon(Is3D ? Projected(Canvas, points, startZ) : points);
  };
  auto cross = [&] {
    if (Is3D) {
      Canvas.VertLine3D(X, top, bottom + 1, startZ);
      Canvas.HorizLine3D(left, right + 1, Y, startZ);
    } else {
      Canvas.DoVertLine(X, top, bottom + 1);
      Canvas.DoHorizLine(left, right + 1, Y);
    }
  };
  auto diagCross = [&] {
    if (Is3D) {
      Canvas.LineWithZ(left, top, right + 1, bottom + 1, startZ);
      Canvas.LineWithZ(right, top, left - 1, bottom + 1, startZ);
    } else {
      Canvas.Line(left, top, right + 1, bottom + 1);
      Canvas.Line(right, top, left - 1, bottom + 1);
    }
  };
  switch (AStyle) {
    case psRectangle:
      // A 3D rectangle is a cube from startZ to EndZ when Draw3D is set, and a flat rectangle at
      // startZ otherwise.
      if (!Is3D)
        Canvas.Rectangle(left, top, right, bottom);
      else if (FDraw3D)
        Canvas.Cube(left, right, top, bottom, startZ, EndZ(), FDark3D);
      else
        Canvas.RectangleWithZ({left, top, right + 1, bottom + 1}, startZ);
      break;
    case psCircle:
      // A sphere at MiddleZ with radius HSize is drawn only with Draw3D on a canvas that rotates
      // fully; other 3D circles are flat ellipses at startZ.
      if (!Is3D)
        Canvas.Ellipse(left, top, right, bottom);
      else if (!FDraw3D || !Canvas.GetSupportsFullRotation())
        Canvas.EllipseWithZ(left, top, right, bottom, startZ);
      else
        Canvas.Sphere(X, Y, MiddleZ(), HSize);
      break;
    case psTriangle:
    case psDownTriangle:
      if (Is3D && FDraw3D) {
        // The pyramid's apex stands at its Top argument.
        const int d = AStyle == psTriangle ? VSize : -VSize;
        Canvas.Pyramid(true, left, Y - d, right, Y + d, startZ, EndZ(), FDark3D);
      } else {
        polygon(AStyle);
      }
      break;
    case psCross: cross(); break;
    case psDiagCross: diagCross(); break;
    // A star is a cross with a diagonal cross over it.
    case psStar:
      cross();
      diagCross();
      break;
    case psSmallDot:
      // A dot is one pixel in the brush colour, placed at MiddleZ in 3D.
      if (Is3D)
        Canvas.SetPixel3D(X, Y, MiddleZ(), Canvas.CanvasBrush->Color());
      else
        Canvas.SetPixel(X, Y, Canvas.CanvasBrush->Color());
      break;
    case psNothing: break;
    case psDiamond:
    case psLeftTriangle:
    case psRightTriangle:
    case psHexagon: polygon(AStyle); break;
  }
}

void TSeriesPointer::DrawGradient(TCanvas3D& Canvas, bool Is3D, int X, int Y, int HSize, int VSize, TColor AColor,
                                  TSeriesPointerStyle AStyle) {
  TRect r{X - HSize, Y - VSize, X + HSize, Y + VSize};
  // The fill shrinks by the pen width so it stays inside the outline: width 2 turns {6,7,14,13}
  // into {8,9,12,11}.
  if (Pen().Visible()) {
    const int w = Pen().Width();
    r = {r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
  }
  // ScopeExit puts AutoRepaint back when the block ends, including when SetEndColor throws.
  if (FGradientFollowsColor) {
    // Following the colour is part of drawing, not a change to repaint for.
    TCustomVodPanel* panel = Parent();
    const bool saved = panel ? panel->AutoRepaint : false;
    if (panel) panel->AutoRepaint = false;
    ScopeExit restore([panel, saved] {
      if (panel) panel->AutoRepaint = saved;
    });
    FGradient->SetEndColor(AColor);
  }
  const int startZ = StartZ();
  // A perspective 3D rectangle is filled through its four projected corners; other 3D shapes use
  // the projected rectangle.
  if (Is3D && !Canvas.IsOrthogonal && AStyle == psRectangle) {
    TFourPoints points;
    Canvas.FourPointsFromRect(r, startZ, points);
    FGradient->Draw(static_cast<TVodCanvas&>(Canvas), points);
    return;
  }
  if (Is3D) r = Canvas.CalcRect3D(r, startZ);
  auto shapePoints = [&](TSeriesPointerStyle Shape) {
    const std::vector<TPoint> points = ShapePoints(Shape, X, Y, HSize, VSize);
    return Is3D ? Projected(Canvas, points, startZ) : points;
  };
  auto clippedFill = [&](const std::vector<TPoint>& Points, const TRect& Area) {
    Canvas.ClipPolygon(Points, static_cast<int>(Points.size()), false);
    FGradient->Draw(Canvas, Area);
    Canvas.UnClipRectangle();
  };
  switch (AStyle) {
    case psRectangle:
      Canvas.ClipRectangle(r);
      FGradient->Draw(Canvas, r);
      Canvas.UnClipRectangle();
      break;
    case psCircle:
      Canvas.ClipEllipse(r, false);
      FGradient->Draw(Canvas, r);
      Canvas.UnClipRectangle();
      break;
    case psTriangle:
    case psDownTriangle:
    case psLeftTriangle:
    case psRightTriangle: {
      // Solid pyramids take no gradient.
      if ((AStyle == psTriangle || AStyle == psDownTriangle) && Is3D && FDraw3D) break;
      const std::vector<TPoint> points = shapePoints(AStyle);
      // Triangles fill the bounding rectangle of their points, clipped to the polygon.
      clippedFill(points, RectFromPolygon(points, static_cast<int>(points.size())));
      break;
    }
    case psHexagon: clippedFill(shapePoints(psHexagon), r); break;
    // The diamond is filled from its points directly; crosses, stars, dots and psNothing get no
    // gradient.
    case psDiamond: FGradient->Draw(static_cast<TVodCanvas&>(Canvas), shapePoints(psDiamond)); break;
    default: break;
  }
}

// Fields are copied directly, without the setters' repaints. The base Assign then runs for any
// source, so a source that is not a pointer reaches the base only.
void TSeriesPointer::Assign(const TPersistent* Source) {
  if (const auto* pointer = dynamic_cast<const TSeriesPointer*>(Source)) {
    FDark3D = pointer->FDark3D;
    FDraw3D = pointer->FDraw3D;
    FGradient->Assign(pointer->FGradient.get());
    FHorizSize = pointer->FHorizSize;
    FInflateMargins = pointer->FInflateMargins;
    FShadow->Assign(pointer->FShadow.get());
    FStyle = pointer->FStyle;
    FTransparency = pointer->FTransparency;
    FVertSize = pointer->FVertSize;
  }
  TVodCustomShapeBrushPen::Assign(Source);
}

// ---- TCallout ----

TCallout::TCallout(TChartSeries* AOwner)
    : TSeriesPointer(AOwner), FArrow(std::make_unique<TWhitePen>([this](TObject* Sender) { CanvasChanged(Sender); })) {
  // Callouts default to visible, flat and rectangular, with a gradient that keeps its own colours.
  FGradientFollowsColor = false;
  FVisible = FDefaultVisible = true;
  FDefaultDraw3D = false;
  Change3D(false);
  ChangeStyle(psRectangle);
  // Defaults are no change to repaint for.
  TCustomVodPanel* parent = Parent();
  SetParent(nullptr);
  Brush().SetColor(clBlack);
  SetParent(parent);
}

TCallout::~TCallout() = default;

void TCallout::SetArrowHead(TArrowHeadStyle Value) {
  if (StoreChanged(FArrowHead, Value)) Repaint();
}

void TCallout::SetArrowHeadSize(int Value) {
  if (StoreChanged(FArrowHeadSize, Value)) Repaint();
}

void TCallout::SetDistance(int Value) {
  if (StoreChanged(FDistance, Value)) Repaint();
}

void TCallout::Draw(TColor AColor, TPoint DataPoint, TPoint MiddlePoint, TPoint LabelPoint, int Z, bool UseMiddle) {
  TCustomVodPanel* panel = Parent();
  if (!panel) return;
  TCanvas3D& canvas = panel->Canvas();
  // The points arrive by value and are shifted by the chart's top-left corner, so the caller's
  // position keeps its own coordinates.
  const TPoint origin{panel->ChartBounds.Left, panel->ChartBounds.Top};
  if (origin.X != 0 || origin.Y != 0) {
    for (TPoint* p : {&DataPoint, &MiddlePoint, &LabelPoint}) {
      p->X += origin.X;
      p->Y += origin.Y;
    }
  }
  const bool is3D = panel->View3D();
  if (FArrow->Visible()) {
    PrepareCanvas(canvas, AColor);
    // Only a solid head keeps the brush, so other heads and plain lines are left unfilled.
    if (FArrowHead != ahSolid) canvas.CanvasBrush->SetStyle(bsClear);
    canvas.AssignVisiblePen(FArrow.get());
    // With VodCheckMarkArrowColor, an arrow the same colour as the point or the panel is drawn
    // black, or white on a black panel, so it stays visible.
    if (VodCheckMarkArrowColor && (FArrow->Color() == AColor || FArrow->Color() == panel->Color()))
      canvas.AssignVisiblePenColor(FArrow.get(), panel->Color() == clBlack ? clWhite : clBlack);
    if (FArrowHead == ahNone) {
      auto line = [&](const TPoint& From, const TPoint& To) {
        if (is3D)
          canvas.LineWithZ(From, To, Z);
        else
          canvas.Line(From, To);
      };
      // With UseMiddle, the line bends at MiddlePoint.
      if (UseMiddle) {
        line(DataPoint, MiddlePoint);
        line(MiddlePoint, LabelPoint);
      } else {
        line(DataPoint, LabelPoint);
      }
    } else {
      // The arrow runs from LabelPoint to DataPoint, with ArrowHeadSize used for both head
      // dimensions.
      canvas.Arrow(FArrowHead == ahSolid, LabelPoint, DataPoint, FArrowHeadSize, FArrowHeadSize, Z);
    }
  }
  // The symbol at the data point is drawn only with no arrowhead and a visible callout. In 3D the
  // point is projected first and then drawn flat, since it is already in screen coordinates.
  if (FArrowHead == ahNone && FVisible) {
    const TPoint at = is3D ? canvas.Calculate3DPosition(DataPoint, Z) : DataPoint;
    PrepareCanvas(canvas, AColor);
    DrawPointer(canvas, false, at.X, at.Y, HorizSize(), VertSize(), Color(), Style());
  }
}

void TCallout::Assign(const TPersistent* Source) {
  // Callout fields are copied, then TSeriesPointer::Assign copies the rest.
  if (const auto* callout = dynamic_cast<const TCallout*>(Source)) {
    FDistance = callout->FDistance;
    FArrow->Assign(callout->FArrow.get());
    FArrowHead = callout->FArrowHead;
    FArrowHeadSize = callout->FArrowHeadSize;
  }
  TSeriesPointer::Assign(Source);
}

// ---- TMargins ----

TMargins::TMargins(TNotifyEvent AOnChange, int DefaultHorizontal)
    : OnChange(std::move(AOnChange)), FLeft(DefaultHorizontal), FRight(DefaultHorizontal),
      FDefaultHorizontal(DefaultHorizontal) {}

void TMargins::Store(int& Field, int Value) {
  // OnChange fires only on a real change, and only when a handler is set.
  if (StoreChanged(Field, Value) && OnChange) OnChange(this);
}

void TMargins::SetUnits(TMarginUnits Value) {
  if (StoreChanged(FUnits, Value) && OnChange) OnChange(this);
}

// maPercentFont counts 2% of the font height per unit: height 15 and Left 10 give 3 pixels.
// maPercentSize takes left and right as percentages of the text width, and top and bottom of its
// height: width 80 and Left 5 give 4. maPixels copies the values as they are.
void TMargins::Calculate(int TextWidth, int TextHeight, int FontHeight) {
  switch (FUnits) {
    case maPercentFont: {
      const double unit = 0.02 * FontHeight;
      FLeftPixels = Round(FLeft * unit);
      FTopPixels = Round(FTop * unit);
      FRightPixels = Round(FRight * unit);
      FBottomPixels = Round(FBottom * unit);
      break;
    }
    case maPercentSize:
      FLeftPixels = Round(FLeft * 0.01 * TextWidth);
      FRightPixels = Round(FRight * 0.01 * TextWidth);
      FTopPixels = Round(FTop * 0.01 * TextHeight);
      FBottomPixels = Round(FBottom * 0.01 * TextHeight);
      break;
    case maPixels:
      FLeftPixels = FLeft;
      FTopPixels = FTop;
      FRightPixels = FRight;
      FBottomPixels = FBottom;
      break;
  }
}

void TMargins::Assign(const TPersistent* Source) {
  // A source that is not TMargins goes to TPersistent::Assign. Otherwise all five fields are
  // copied and OnChange fires once, whether or not anything changed.
  const auto* margins = dynamic_cast<const TMargins*>(Source);
  if (!margins) {
    TPersistent::Assign(Source);
    return;
  }
  FLeft = margins->FLeft;
  FTop = margins->FTop;
  FRight = margins->FRight;
  FBottom = margins->FBottom;
  FUnits = margins->FUnits;
  if (OnChange) OnChange(this);
}

}  // namespace lt
