/*
 * A pen that adds visibility, end caps, small dots and a spacing, with each setter calling Changed
 * only on a real change. The grey, white and hidden subclasses are built with a null handler, then
 * set their look. They record that look as their streaming defaults through KeepDefaults or
 * SetDefaultVisible. The owner's handler is installed last, so construction raises no
 * notification.
 */
#include "charting/canvas/chart_pen.h"

namespace lt {

// Defaults are set before the change event is installed: constructing a pen is no change.
TChartPen::TChartPen(TNotifyEvent OnChangeEvent) { OnChange = std::move(OnChangeEvent); }

void TChartPen::SetEndStyle(TPenEndStyle Value) {
  if (FEndStyle == Value) return;
  FEndStyle = Value;
  Changed();
}

void TChartPen::SetSmallDots(bool Value) {
  if (FSmallDots == Value) return;
  FSmallDots = Value;
  Changed();
}

void TChartPen::SetSmallSpace(int Value) {
  if (FSmallSpace == Value) return;
  FSmallSpace = Value;
  Changed();
}

void TChartPen::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

void TChartPen::Assign(const TPersistent* Source) {
  const auto* pen = dynamic_cast<const TChartPen*>(Source);
  if (pen == this) return;
  if (!pen) {
    TPen::Assign(Source);
    return;
  }
  // Compared before the fields below are overwritten, since afterwards they would always match.
  const bool own = FVisible != pen->FVisible || FSmallDots != pen->FSmallDots || FSmallSpace != pen->FSmallSpace ||
                   FEndStyle != pen->FEndStyle;
  FVisible = pen->FVisible;
  FSmallDots = pen->FSmallDots;
  FSmallSpace = pen->FSmallSpace;
  FEndStyle = pen->FEndStyle;
  // One notification for the whole copy.
  TNotifyEvent event = std::move(OnChange);
  bool baseChanged = false;
  // Changes made by TPen::Assign only set baseChanged, so several inherited changes still give one
  // notification.
  OnChange = [&baseChanged](TObject*) { baseChanged = true; };
  TPen::Assign(pen);
  OnChange = std::move(event);
  // Exactly one Changed when anything differed, whether in the pen's own fields or the inherited
  // ones, and none when the pens were equal.
  if (own || baseChanged) Changed();
}

TChartHiddenPen::TChartHiddenPen(TNotifyEvent OnChangeEvent) : TChartPen(nullptr) {
  // Sets the current and the default visibility together, so a pen that stays hidden is not
  // written as a change.
  SetDefaultVisible(false);
  OnChange = std::move(OnChangeEvent);
}

TDottedGrayPen::TDottedGrayPen(TNotifyEvent OnChangeEvent) : TChartPen(nullptr) {
  SetColor(clGray);
  SetStyle(psDot);
  // Called after SetColor and SetStyle, so grey and dotted become this pen's defaults and are
  // written only once changed.
  KeepDefaults();
  OnChange = std::move(OnChangeEvent);
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent OnChangeEvent) : TChartPen(nullptr) {
  SetColor(clGray);
  KeepDefaults();
  OnChange = std::move(OnChangeEvent);
}

TWhitePen::TWhitePen(TNotifyEvent OnChangeEvent) : TChartPen(nullptr) {
  SetColor(clWhite);
  KeepDefaults();
  OnChange = std::move(OnChangeEvent);
}

}  // namespace lt
