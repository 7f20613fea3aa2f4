/*
 * An image control that paints its picture through its filter list: Filtered copies the graphic to
 * a bitmap, resamples it to the destination rectangle's size when that differs, applies the
 * filters and hands the bitmap to Paint.
 */
#include "charting/filters/image_filtered.h"

#include "charting/filters/smooth_stretch.h"
#include "charting/filters/vod_picture.h"
#include "platform/classes/streaming.h"
#include "platform/graphics/canvas.h"

namespace lt {

TImageFiltered::TImageFiltered(TComponent* AOwner) : TImage(AOwner), FFilters(std::make_unique<TFilterItems>(this)) {}

// The filters are released in the destructor body, before the image base is destroyed.
TImageFiltered::~TImageFiltered() { FFilters.reset(); }

std::unique_ptr<TBitmap> TImageFiltered::Filtered() {
  auto bitmap = std::make_unique<TBitmap>();
  if (const TGraphic* graphic = Picture().Graphic()) AssignGraphic(*bitmap, *graphic);
  const TRect dest = DestRect();
  if (dest.Width() != bitmap->Width() || dest.Height() != bitmap->Height()) {
    auto stretched = std::make_unique<TBitmap>(dest.Width(), dest.Height());
    SmoothStretch(*bitmap, *stretched);
    bitmap = std::move(stretched);
  }
  FFilters->ApplyTo(*bitmap);
  return bitmap;
}

void TImageFiltered::Paint(TCanvas& Canvas) {
  const std::unique_ptr<TBitmap> filtered = Filtered();
  Canvas.Draw(0, 0, *filtered);
  // At design time a dashed frame outlines the control.
  if (HasState(csDesigning)) {
    Canvas.Pen().SetStyle(psDash);
    Canvas.Brush().SetStyle(bsClear);
    Canvas.SetBkMode(TRANSPARENT);
    Canvas.Rectangle(0, 0, width(), height());
  }
}

void TImageFiltered::DefineProperties(TFiler& Filer) {
  TImage::DefineProperties(Filer);
  // The last argument is true only while the list holds items.
  Filer.DefineProperty(
      "FilterItems", [this](TReader& Reader) { TVodPicture::ReadFilters(Reader, *FFilters); },
      [this](TWriter& Writer) { TVodPicture::WriteFilters(Writer, *FFilters); }, FFilters->Count() > 0);
}

}  // namespace lt

