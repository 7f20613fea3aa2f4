/*
 * Implements the axis line pen and the grid pen. Each setter stores a new value and calls Changed,
 * which reaches the change event given at construction. Assign copies the grid's own fields and
 * then lets the dotted grey pen copy the rest. GetProperties adds each pen's own stored
 * properties, with their defaults, after those of its base.
 */
#include "charting/engine/axis_pens.h"

#include "platform/classes/properties.h"

namespace lt {

// The width is set before the change event is installed: constructing a pen is no change.
TChartAxisPen::TChartAxisPen(TNotifyEvent OnChangeEvent) : TChartPen(nullptr) {
  SetWidth(2);
  KeepDefaults();
  OnChange = std::move(OnChangeEvent);
}

void TChartAxisPen::SetLineMode(TPenLineMode Value) {
  if (FLineMode == Value) return;
  FLineMode = Value;
  Changed();
}

TAxisGridPen::TAxisGridPen(TNotifyEvent OnChangeEvent) : TDottedGrayPen(std::move(OnChangeEvent)) {}

void TAxisGridPen::SetCentered(bool Value) {
  if (FCentered == Value) return;
  FCentered = Value;
  Changed();
}

void TAxisGridPen::SetDrawEvery(int Value) {
  if (FDrawEvery == Value) return;
  FDrawEvery = Value;
  Changed();
}

void TAxisGridPen::SetZPosition(double Value) {
  if (FZPosition == Value) return;
  FZPosition = Value;
  Changed();
}

void TAxisGridPen::Assign(const TPersistent* Source) {
  if (const auto* grid = dynamic_cast<const TAxisGridPen*>(Source)) {
    FCentered = grid->FCentered;
    FDrawEvery = grid->FDrawEvery;
    FZPosition = grid->FZPosition;
    // DefaultZ travels with the copy, so IsZStored judges the copied ZPosition against the
    // source's default.
    FDefaultZ = grid->FDefaultZ;
  }
  // This runs for any source, so a source that is not a grid pen still passes on its plain pen
  // settings.
  TDottedGrayPen::Assign(Source);
}

void TChartAxisPen::GetProperties(TPropList& List) {
  TChartPen::GetProperties(List);
  // LineMode is listed with lmLine as its default.
  List.Enumeration<TPenLineMode>("LineMode", {"lmLine", "lmCylinder", "lmRectangle"}, [this] { return FLineMode; },
                                 [this](TPenLineMode v) { SetLineMode(v); }, lmLine);
}

void TAxisGridPen::GetProperties(TPropList& List) {
  TDottedGrayPen::GetProperties(List);
  List.Integer("DrawEvery", [this] { return FDrawEvery; }, [this](int v) { SetDrawEvery(v); }, 1);
  List.Float("ZPosition", [this] { return FZPosition; }, [this](double v) { SetZPosition(v); }, 0);
  // IsZStored gives true only when ZPosition differs from DefaultZ; a top-axis grid at 100 with
  // DefaultZ 100 is not stored.
  List.StoredWhen([this] { return IsZStored(); });
}

}  // namespace lt
