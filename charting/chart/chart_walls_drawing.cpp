// Where and when the chart draws its walls: the room they take from the chart
// rectangle, the order that keeps a wall facing the viewer in front of the series, and
// the planes and boxes of each wall.

#include <cstdlib>

#include "charting/canvas/blend.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/chart/custom_chart.h"
#include "charting/core/rounding.h"

namespace lt {

// Returns 0 unless the chart is 3D with walls or when the chosen wall is hidden. An axis other
// than left, bottom or right selects the back wall.
int TCustomChart::CalcWallSize(TChartAxis* Axis) {
  if (!View3D() || !View3DWalls()) return 0;
  TCustomChartWall* wall = &BackWall();
  if (Axis == LeftAxis())
    wall = &LeftWall();
  else if (Axis == BottomAxis())
    wall = &BottomWall();
  else if (Axis == RightAxis())
    wall = &RightWall();
  return wall->Visible() ? wall->Size() : 0;
}

// Only an orthogonal 3D view takes room for depth. For example, Width3D 15, a back wall of 5,
// OrthoAngle 45 and a visible right wall of 3 give Right -= 20, then Right -= 4.
void TCustomChart::CalcWallsRect() {
  CalcSize3DWalls();
  if (View3D() && View3DOptions().Orthogonal()) {
    // The back wall's thickness counts only when active series use axes.
    const int back = ActiveSeriesUseAxis() ? BackWall().Size() : 0;
    const int depth = std::abs(Width3D) + back;
    if (View3DOptions().OrthoAngle() <= 90) {
      ChartRect.Right -= depth;
      if (RightWall().Visible()) ChartRect.Right -= RightWall().Size() + 1;
    } else {
      ChartRect.Left += depth;
      if (LeftWall().Visible()) ChartRect.Left += LeftWall().Size() + 1;
    }
    ChartRect.Top += back + std::abs(Height3D);
  }
  ReCalcWidthHeight();
}

void TCustomChart::PrepareWallCanvas(TCustomChartWall& Wall) {
  TCanvas3D& canvas = Canvas();
  canvas.AssignVisiblePen(&Wall.Pen());
  if (Wall.Transparent())
    canvas.CanvasBrush->SetStyle(bsClear);
  else
    canvas.AssignBrush(&Wall.Brush(), Wall.Color());
}

bool TCustomChart::DrawWallFirst(int X) {
  TCanvas3D& canvas = Canvas();
  // A full-rotation canvas always counts as drawing first. Otherwise the result is VodCull on
  // three corners of the side plane at x = X.
  if (canvas.GetSupportsFullRotation()) return true;
  const int bottom = ChartRect.Bottom + CalcWallSize(BottomAxis());
  return VodCull(canvas.Calculate3DPosition(X, ChartRect.Top, 0), canvas.Calculate3DPosition(X, bottom, 0),
                 canvas.Calculate3DPosition(X, bottom, BackWall().Size() + Width3D));
}

void TCustomChart::RedrawAxis(TChartAxis* Axis) {
  if (!IsAxisVisible(Axis)) return;
  // The flag is set only around this call, so the back grid is skipped in this pass and later
  // passes draw it normally.
  Axis->SkipBackGrid = true;
  Axis->Draw(true);
  Axis->SkipBackGrid = false;
}

void TCustomChart::RedrawGrids(TChartAxis* Axis) {
  if (!IsAxisVisible(Axis)) return;
  Axis->SkipDepthGrid = true;
  // SkipDepthGrid keeps the depth grid out of this redraw. The tick count is that of the last axis
  // pass.
  Axis->DrawGrids(static_cast<int>(Axis->TickPositions.size()));
  Axis->SkipDepthGrid = false;
}

void TCustomChart::DrawWalls() {
  // The right, back, left and bottom walls are drawn in that order, before the series. Walls whose
  // later-drawing test holds are skipped here and drawn by DrawLateWalls.
  if (!ActiveSeriesUseAxis()) return;
  const bool walls3D = View3D() && View3DWalls();
  if (walls3D && RightWall().Visible() && !DrawRightWallAfter()) DrawRightWall();
  // The back wall needs only View3DWalls, so a 2D chart still draws it and then returns.
  if (View3DWalls() && BackWall().Visible() && !DrawBackWallAfter(Width3D)) DrawBackWall();
  if (!walls3D) return;
  if (LeftWall().Visible() && !DrawLeftWallFirst()) DrawLeftWall();
  if (BottomWall().Visible()) DrawBottomWall();
  // The walls would hide these axes, which the axis pass leaves out then.
  if (DrawBackWallAfter(0)) {
    RedrawAxis(TopAxis());
    RedrawAxis(BottomAxis());
  }
}

// The walls that stand in front of the series, drawn after them.
void TCustomChart::DrawLateWalls() {
  if (DrawRightWallAfter()) {
    if (RightWall().ShouldDraw()) DrawRightWall();
    // The axis is redrawn even when the wall itself is not drawn, so it stays on top of what was
    // drawn before it.
    RedrawAxis(RightAxis());
  }
  if (DrawLeftWallFirst()) {
    if (LeftWall().ShouldDraw()) DrawLeftWall();
    RedrawAxis(LeftAxis());
  }
  if (DrawBackWallAfter(Width3D)) {
    // The grids go down before the back wall is drawn over them.
    RedrawGrids(TopAxis());
    RedrawGrids(BottomAxis());
    if (BackWall().ShouldDraw()) DrawBackWall();
  }
}

void TCustomChart::DrawBackWall() {
  TChartBackWall& wall = BackWall();
  TCanvas3D& canvas = Canvas();
  PrepareWallCanvas(wall);
  int start = 0;
  int end = 0;
  wall.CalcPositions(start, end);
  TRect r{ChartRect.Left, start, ChartRect.Right, end};
  const TVodShadow* shadow = wall.ShadowIfAny();
  const bool drawShadow = shadow && shadow->Visible() && shadow->Size() != 0;
  const bool drawGradient = wall.HasGradient() && !wall.Transparent();
  std::unique_ptr<TVodBlend> blend;
  if (!View3D()) {
    // In 2D the rectangle grows one pixel to the right, and one pixel down only when the wall
    // reaches the bottom.
    ++r.Right;
    if (wall.EndPosition() == 100) ++r.Bottom;
    if (wall.Transparency() > 0) blend = canvas.BeginBlending(r, wall.Transparency());
    if (drawShadow) {
      wall.Shadow().Draw(canvas, r);
      // The wall's pen and brush are set again after the shadow has drawn on the canvas.
      PrepareWallCanvas(wall);
    }
    if (drawGradient) {
      wall.Gradient().Draw(canvas, r);
      canvas.CanvasBrush->SetStyle(bsClear);
    }
    canvas.Rectangle(r);
  } else if (View3DWalls()) {
    // The thickness takes the sign of Width3D, so the box always extends past the back plane.
    const int thickness = Width3D < 0 ? -wall.Size() : wall.Size();
    // A thick back wall reaches left over the left wall's width.
    if (wall.Size() > 0) r.Left -= CalcWallSize(LeftAxis());
    const bool orthogonal = View3DOptions().Orthogonal();
    const bool full = canvas.GetSupportsFullRotation();
    TFourPoints corners;
    canvas.FourPointsFromRect(r, Width3D, corners);
    if (wall.Transparency() > 0) blend = canvas.BeginBlending(canvas.CalcRect3D(r, Width3D), wall.Transparency());
    if (drawShadow) {
      if (orthogonal)
        wall.Shadow().Draw(canvas, canvas.CalcRect3D(r, Width3D));
      else
        wall.Shadow().Draw(canvas, corners, 3);
      PrepareWallCanvas(wall);
    }
    if (drawGradient) {
      if (orthogonal)
        wall.Gradient().Draw(canvas, canvas.CalcRect3D(r, Width3D));
      else if (full)
        wall.Gradient().Draw(canvas, RectToFourPoints(r, 0), Width3D);
      else
        wall.Gradient().Draw(static_cast<TVodCanvas&>(canvas), std::span<const TPoint>(corners));
      // On a full-rotation canvas the brush stays as it is after the gradient.
      if (!full) canvas.CanvasBrush->SetStyle(bsClear);
    }
    canvas.AssignVisiblePen(&wall.Pen());
    // A wall of Size 0 is the plane at depth Width3D. Otherwise it is a box from Width3D to
    // Width3D + thickness.
    if (wall.Size() < 1)
      canvas.RectangleWithZ(r, Width3D);
    else
      canvas.Cube(r.Left, r.Right, r.Top, r.Bottom, Width3D, Width3D + thickness, wall.ApplyDark3D());
  }
  // The wall's own picture takes precedence over an inside back image. That image moves one pixel
  // in from the left and top when the pen is visible.
  if (wall.PictureIfAny() && wall.PictureIfAny()->HasGraphic()) {
    wall.PictureIfAny()->Draw(*this, r, Width3D);
  } else if (HasBackImage() && BackImage().Inside()) {
    TRect inside = r;
    if (wall.Pen().Visible()) {
      ++inside.Left;
      ++inside.Top;
    }
    DrawBitmap(inside, Width3D);
  }
  // The blend ends last, so the picture or image is inside it.
  wall.DoEndBlending(std::move(blend));
}

// A side wall in the plane x = X: a plane from depth 0 to PlaneDepth, or a box from
// BoxLeft to BoxRight and depth 0 to BoxDepth, with its picture stretched on the plane.
void TCustomChart::DrawSideWall(TCustomChartWall& Wall, int X, int PlaneDepth, int BoxDepth, int BoxLeft,
                                int BoxRight) {
  TCanvas3D& canvas = Canvas();
  // The pen and brush are set before TryDrawWall, which may clear the brush after a gradient.
  PrepareWallCanvas(Wall);
  int start = 0;
  int end = 0;
  Wall.CalcPositions(start, end);
  std::unique_ptr<TVodBlend> blend = Wall.TryDrawWall(X);
  if (Wall.Size() < 1)
    canvas.RectangleZ(X, start, end, 0, PlaneDepth);
  else
    canvas.Cube(BoxLeft, BoxRight, start, end, 0, BoxDepth, Wall.ApplyDark3D());
  // The picture is stretched over the plane x = X, from depth 0 to Width3D.
  if (Wall.PictureIfAny() && Wall.PictureIfAny()->HasGraphic())
    canvas.StretchDraw({0, start, Width3D, end}, Wall.PictureIfAny()->Filtered(), X, cpX);
  Wall.DoEndBlending(std::move(blend));
}

void TCustomChart::DrawLeftWall() {
  if (!View3D() || !View3DWalls()) return;
  TChartLeftWall& wall = LeftWall();
  // The left wall's box lies to the left of ChartRect.Left, Size pixels wide.
  DrawSideWall(wall, ChartRect.Left, Width3D, Width3D, ChartRect.Left - wall.Size(), ChartRect.Left);
}

void TCustomChart::DrawRightWall() {
  if (!RightWall().Visible() || !ActiveSeriesUseAxis() || !View3D() || !View3DWalls()) return;
  TChartRightWall& wall = RightWall();
  // The right box is deeper by the back wall's thickness, reaching its rear face. The plane is one
  // pixel deeper than Width3D.
  const int boxDepth = Width3D + (BackWall().Visible() ? BackWall().Size() : 0);
  DrawSideWall(wall, ChartRect.Right, Width3D + 1, boxDepth, ChartRect.Right, ChartRect.Right + wall.Size());
}

void TCustomChart::DrawBottomWall() {
  if (!View3D() || !View3DWalls()) return;
  TChartBottomWall& wall = BottomWall();
  TCanvas3D& canvas = Canvas();
  PrepareWallCanvas(wall);
  // Full-rotation canvases draw the floor one pixel lower.
  const int y = ChartRect.Bottom + (canvas.GetSupportsFullRotation() ? 1 : 0);
  // For example, Width3D 20 and StartPosition 25 give z0 = 5. EndPosition 80 gives z1 = 20 -
  // Round(4) = 16.
  const int z0 = wall.StartPosition() != 0 ? Round(wall.StartPosition() * Width3D * 0.01) : 0;
  const int z1 = wall.EndPosition() != 100 ? Width3D - Round((100 - wall.EndPosition()) * Width3D * 0.01) : Width3D;
  int x0 = ChartRect.Left;
  // When these conditions hold, the floor is widened leftward by the left wall's thickness.
  if (LeftWall().Visible() && LeftWall().AutoHide() && DrawLeftWallFirst()) x0 -= CalcWallSize(LeftAxis());
  const int x1 = ChartRect.Right;
  std::unique_ptr<TVodBlend> blend;
  // A transparent floor skips blending and gradient but still gets its outline, with the brush
  // that PrepareWallCanvas cleared.
  if (!wall.Transparent()) {
    const TFourPoints corners{canvas.Calculate3DPosition(x0, y, z0), canvas.Calculate3DPosition(x0, y, z1),
                              canvas.Calculate3DPosition(x1, y, z1), canvas.Calculate3DPosition(x1, y, z0)};
    if (wall.Transparency() > 0) blend = canvas.BeginBlending(RectFromPolygon(corners, 4), wall.Transparency());
    if (wall.HasGradient()) {
      wall.Gradient().Draw(static_cast<TVodCanvas&>(canvas), std::span<const TPoint>(corners));
      canvas.CanvasBrush->SetStyle(bsClear);
    }
  }
  // A thick floor is a box from y down to y + Size.
  if (wall.Size() < 1)
    canvas.RectangleY(x0, y, x1, z0, z1);
  else
    canvas.Cube(x0, x1, y, y + wall.Size(), z0, z1, wall.ApplyDark3D());
  if (wall.PictureIfAny() && wall.PictureIfAny()->HasGraphic())
    canvas.StretchDraw({x0, z0, x1, z1}, wall.PictureIfAny()->Filtered(), y, cpY);
  wall.DoEndBlending(std::move(blend));
}

}  // namespace lt
