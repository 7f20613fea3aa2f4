/*
 * Resizing, cropping and zooming, each done by building a new bitmap and copying or resampling
 * into it. TZoomFilter works out a centred crop from its rectangle and Percent, then hands it to a
 * TCropFilter. None of these calls the base Apply(Bitmap, R), so none fills Lines.
 */
#include "charting/filters/resize_filters.h"

#include <algorithm>

#include "charting/core/rounding.h"
#include "charting/filters/smooth_stretch.h"
#include "platform/classes/properties.h"
#include "platform/graphics/canvas.h"

namespace lt {

void TResizeFilter::Apply(TBitmap& Bitmap, const TRect&) {
  // Width and Height default to 0, so an unset filter leaves the bitmap as it is.
  if (FWidth < 1 || FHeight < 1) return;
  TBitmap resized(FWidth, FHeight);
  SmoothStretch(Bitmap, resized);
  Bitmap.Assign(&resized);
}

void TResizeFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  Creator.AddInteger("Width", "Width", 0, 10000);
  Creator.AddInteger("Height", "Height", 0, 10000);
}

void TResizeFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Integer("Width", [this] { return FWidth; }, [this](int v) { SetWidth(v); }, 0);
  List.Integer("Height", [this] { return FHeight; }, [this](int v) { SetHeight(v); }, 0);
}

// ---- TCropFilter ----

void TCropFilter::Apply(TBitmap& Bitmap, const TRect&) {
  if (FWidth < 1 || FHeight < 1) return;
  // The crop holds exactly the Width x Height pixels from (Left, Top) on.
  TBitmap cropped(FWidth, FHeight);
  // CopyPixels clips to the source, so a block running past the bitmap edge leaves the rest of
  // cropped as it was created.
  CopyPixels(Bitmap, FLeft, FTop, FWidth, FHeight, cropped, 0, 0);
  // SmoothStretch does nothing for a crop 1 pixel wide or tall, leaving Bitmap as it was; the
  // canvas path has no such limit.
  if (FSmooth)
    SmoothStretch(cropped, Bitmap);
  else
    Bitmap.Canvas().StretchDraw({0, 0, Bitmap.Width(), Bitmap.Height()}, cropped);
}

void TCropFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  Creator.AddInteger("Left", "Left", 0, 10000);
  Creator.AddInteger("Top", "Top", 0, 10000);
  Creator.AddCheckBox("Smooth", "Smooth");
}

void TCropFilter::GetProperties(TPropList& List) {
  // Starts from TResizeFilter's list so Width and Height are listed too. CreateEditor, by
  // contrast, calls the TVodFilter base directly and adds no Width or Height controls.
  TResizeFilter::GetProperties(List);
  List.Integer("Left", [this] { return FLeft; }, [this](int v) { SetLeft(v); }, 0);
  List.Integer("Top", [this] { return FTop; }, [this](int v) { SetTop(v); }, 0);
  List.Boolean("Smooth", [this] { return FSmooth; }, [this](bool v) { SetSmooth(v); }, false);
}

// ---- TZoomFilter ----

void TZoomFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  const int w = R.Right - R.Left + 1, h = R.Bottom - R.Top + 1;
  if (w < 1 || h < 1) return;
  // Each side loses Percent / 200 of the size, so Percent in all is removed: w = 200 and Percent =
  // 10 give dx = 10 and a 180-pixel-wide crop.
  const int dx = Round(w * FPercent * 0.005), dy = Round(h * FPercent * 0.005);
  // A free filter with no collection, living only in this call.
  TCropFilter crop(nullptr);
  crop.SetWidth(std::max(1, w - 2 * dx));
  crop.SetHeight(std::max(1, h - 2 * dy));
  crop.SetSmooth(FSmooth);
  // When R covers the whole bitmap the crop runs in place. Otherwise the rectangle is copied out,
  // zoomed on its own and copied back, so pixels outside R keep their values.
  if (R == TRect{0, 0, Bitmap.Width() - 1, Bitmap.Height() - 1}) {
    crop.SetLeft(R.Left + dx);
    crop.SetTop(R.Top + dy);
    crop.Apply(Bitmap);
    return;
  }
  TBitmap part(w, h);
  CopyPixels(Bitmap, R.Left, R.Top, w, h, part, 0, 0);
  crop.SetLeft(dx);
  crop.SetTop(dy);
  crop.Apply(part);
  CopyPixels(part, 0, 0, w, h, Bitmap, R.Left, R.Top);
}

void TZoomFilter::CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) {
  TVodFilter::CreateEditor(Creator, std::move(Changed));
  Creator.AddScroll("Percent", "Percent", 0, 100);
  Creator.AddCheckBox("Smooth", "Smooth");
}

void TZoomFilter::GetProperties(TPropList& List) {
  TVodFilter::GetProperties(List);
  List.Float("Percent", [this] { return FPercent; }, [this](double v) { SetPercent(v); }, 10);
  List.Boolean("Smooth", [this] { return FSmooth; }, [this](bool v) { SetSmooth(v); }, false);
}

}  // namespace lt
