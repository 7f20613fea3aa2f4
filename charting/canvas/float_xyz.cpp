/*
 * Backs a three-coordinate point of doubles: each setter funnels into Store, which fires OnChange
 * only when the value really differs, Assign copies a whole point silently, and the property list
 * routes edits through the setters.
 */
#include "charting/canvas/float_xyz.h"

#include "platform/classes/properties.h"

namespace lt {

void TFloatXYZ::Store(double& Field, double Value) {
  if (Field == Value) return;
  Field = Value;
  if (OnChange) OnChange(this);
}

void TFloatXYZ::Assign(const TPersistent* Source) {
  if (const auto* point = dynamic_cast<const TFloatXYZ*>(Source)) {
    FPoint = point->FPoint;
    return;
  }
  TPersistent::Assign(Source);
}

void TFloatXYZ::GetProperties(TPropList& List) {
  List.Float("X", [this] { return FPoint.X; }, [this](double v) { SetX(v); }, 0);
  List.Float("Y", [this] { return FPoint.Y; }, [this](double v) { SetY(v); }, 0);
  List.Float("Z", [this] { return FPoint.Z; }, [this](double v) { SetZ(v); }, 0);
}

}  // namespace lt
