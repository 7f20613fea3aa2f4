/*
 * Holds an axis title's angle and caption, repaints when either changes, hit-tests the possibly
 * turned shape bounds, and copies both fields from another title before the shape copies the rest.
 */
#include "charting/engine/axis_title.h"

#include "charting/canvas/vod_geometry.h"
#include "charting/utils/hit_tests.h"

namespace lt {

TChartAxisTitle::TChartAxisTitle(TCustomVodPanel* Panel) : TVodCustomShape(Panel) {
  FDefaultTransparent = FTransparent = true;
}

void TChartAxisTitle::SetAngle(int Value) {
  // C++ % keeps the sign, so 450 gives 90, -90 stays -90 and 720 gives 0. Comparing the reduced
  // value means setting 450 on a title already at 90 does not repaint.
  if (FAngle == Value % 360) return;
  FAngle = Value % 360;
  Repaint();
}

void TChartAxisTitle::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Repaint();
}

bool TChartAxisTitle::Clicked(int X, int Y) const {
  if (!Visible() || FCaption.empty()) return false;
  if (FAngle == 0) return PointInRect(ShapeBounds, X, Y);
  const TFourPoints corners = RectToFourPoints(ShapeBounds, FAngle);
  return PointInPolygon(TPoint{X, Y}, corners.data(), 3);
}

void TChartAxisTitle::Assign(const TPersistent* Source) {
  if (const auto* title = dynamic_cast<const TChartAxisTitle*>(Source)) {
    FAngle = title->FAngle;
    FCaption = title->FCaption;
  }
  TVodCustomShape::Assign(Source);
}

}  // namespace lt
