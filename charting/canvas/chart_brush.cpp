/*
 * A brush that reports through OnChange only when a value really changes, with a picture made on
 * first use whose change event is tied to the brush's handler. Assign turns all the changes of one
 * copy into at most one notification.
 */
#include "charting/canvas/chart_brush.h"

namespace lt {

TChartBrush::TChartBrush(TNotifyEvent OnChangeEvent) {
  // SetColor runs before OnChange is installed, so setting the default colour during construction
  // notifies no one.
  SetColor(clDefault);
  OnChange = std::move(OnChangeEvent);
}

TChartBrush::~TChartBrush() = default;

void TChartBrush::SetBackColor(TColor Value) {
  if (FBackColor == Value) return;
  FBackColor = Value;
  Changed();
}

TPicture* TChartBrush::GetImage() {
  if (!FImage) {
    FImage = std::make_unique<TPicture>();
    // The picture gets a copy of the handler as it is now; only Assign hands the picture the
    // brush's handler again later.
    FImage->OnChange = OnChange;
  }
  return FImage.get();
}

void TChartBrush::SetImage(const TPicture* Value) {
  if (!Value) {
    FImage.reset();
  } else {
    // The picture's handler is moved out so that Assign on the picture stays silent; the single
    // Changed below reports the copy instead.
    TNotifyEvent event = std::move(GetImage()->OnChange);
    FImage->Assign(Value);
    FImage->OnChange = std::move(event);
  }
  Changed();
}

void TChartBrush::Clear() {
  SetStyle(bsClear);
  FImage.reset();
}

void TChartBrush::Assign(const TPersistent* Source) {
  const auto* brush = dynamic_cast<const TChartBrush*>(Source);
  if (brush == this) return;
  if (!brush) {
    TBrush::Assign(Source);
    return;
  }
  // One notification for the whole copy, none when nothing differs.
  bool changed = FBackColor != brush->FBackColor;
  TNotifyEvent event = std::move(OnChange);
  // During the copy, every notification just sets changed. The lambda refers to a local variable,
  // so the real handler is put back before returning.
  OnChange = [&changed](TObject*) { changed = true; };
  // Skipped when neither brush has a picture, so copying does not create an empty one.
  if (FImage || brush->FImage) SetImage(brush->FImage.get());
  FBackColor = brush->FBackColor;
  TBrush::Assign(brush);
  OnChange = std::move(event);
  if (FImage) FImage->OnChange = OnChange;
  if (changed) Changed();
}

}  // namespace lt
