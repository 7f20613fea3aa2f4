/*
 * Keeps a bitmap's pixels in one QImage that its lazily made canvas turns to 32-bit words while
 * drawing; MakeRows turns them back into 24-bit rows before rows are read or resized. Every
 * accessor first ends the canvas's drawing, and every replacement of the image points the canvas
 * at the new one. Width and height are kept apart from the image. A TPicture owns a clone of one
 * graphic and raises Changed when it takes, drops or makes one.
 */
#include "platform/graphics/bitmap.h"

#include <QPainter>

#include <algorithm>

#include "platform/graphics/canvas.h"

namespace lt {

namespace {

// Negative sizes count as 0, and an image with a side of 0 is null, which MakeRows and Draw check.
QImage WhiteImage(int Width, int Height) {
  QImage image(std::max(Width, 0), std::max(Height, 0), QImage::Format_BGR888);
  image.fill(Qt::white);
  return image;
}

}  // namespace

TBitmap::TBitmap() : FImage(WhiteImage(0, 0)) {}

TBitmap::TBitmap(int AWidth, int AHeight)
    : FWidth(std::max(AWidth, 0)), FHeight(std::max(AHeight, 0)), FImage(WhiteImage(AWidth, AHeight)) {}

TBitmap::~TBitmap() {
  // Ends the canvas's painter and drops its pointer to FImage.
  if (FCanvas) FCanvas->ReleaseTarget();
}

void TBitmap::FinishDrawing() const {
  if (FCanvas) FCanvas->Finish();
}

void TBitmap::MakeRows() const {
  FinishDrawing();
  // Drawing is ended first, so no painter holds the image while it is converted.
  if (!FImage.isNull() && FImage.format() != QImage::Format_BGR888) FImage.convertTo(QImage::Format_BGR888);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  // An unchanged size returns without raising Changed.
  if (AWidth == Width() && AHeight == Height()) return;
  MakeRows();
  QImage resized = WhiteImage(AWidth, AHeight);
  const int rows = std::min(AHeight, FImage.height());
  // Both images are 24-bit here, so 3 bytes per pixel: going from 10x4 to 6x8 copies 4 rows of 18
  // bytes, and the rest stays white.
  const int bytes = std::min(AWidth, FImage.width()) * 3;
  for (int y = 0; y < rows; ++y) std::copy_n(FImage.constScanLine(y), bytes, resized.scanLine(y));
  FImage = std::move(resized);
  FWidth = AWidth;
  FHeight = AHeight;
  // FImage is a new image, so the canvas is pointed at it again.
  if (FCanvas) FCanvas->SetImage(&FImage);
  Changed();
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>();
    FCanvas->SetImage(&FImage);
  }
  return *FCanvas;
}

std::uint8_t* TBitmap::ScanLine(int Row) {
  MakeRows();
  return FImage.scanLine(Row);
}

const std::uint8_t* TBitmap::ScanLine(int Row) const {
  MakeRows();
  return FImage.constScanLine(Row);
}

QImage& TBitmap::Image() {
  FinishDrawing();
  return FImage;
}

const QImage& TBitmap::Image() const {
  FinishDrawing();
  return FImage;
}

void TBitmap::SetImage(const QImage& Image) {
  FinishDrawing();
  FImage = Image.convertToFormat(QImage::Format_BGR888);
  FWidth = FImage.width();
  FHeight = FImage.height();
  if (FCanvas) FCanvas->SetImage(&FImage);
  Changed();
}

void TGraphic::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Changed();
}

void TBitmap::Draw(TCanvas& ACanvas, const TRect& Rect) const {
  const QImage& image = Image();
  if (!FTransparent || image.isNull()) {
    ACanvas.DrawImage(Rect, image);
    return;
  }
  // The colour of the bottom-left pixel is left out.
  QImage masked = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced opaque on both sides, so only the colour decides; matching pixels become fully
  // transparent.
  const QRgb key = masked.pixel(0, masked.height() - 1) | 0xFF000000u;
  for (int y = 0; y < masked.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x)
      if ((row[x] | 0xFF000000u) == key) row[x] = 0;
  }
  ACanvas.DrawImage(Rect, masked);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(this);
  return copy;
}

void TBitmap::Assign(const TPersistent* Source) {
  const auto* bitmap = dynamic_cast<const TBitmap*>(Source);
  if (!bitmap) {
    TGraphic::Assign(Source);
    return;
  }
  if (bitmap == this) return;
  FinishDrawing();
  // A deep copy, so the two bitmaps never share pixels; the source's drawing is ended first.
  FImage = bitmap->Image().copy();
  FTransparent = bitmap->FTransparent;
  FWidth = bitmap->FWidth;
  FHeight = bitmap->FHeight;
  if (FCanvas) FCanvas->SetImage(&FImage);
  Changed();
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(const TGraphic* Value) {
  // Emptying an empty picture raises no change.
  if (!Value && !FGraphic) return;
  FGraphic = Value ? Value->Clone() : nullptr;
  Changed();
}

TBitmap& TPicture::Bitmap() {
  auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get());
  if (!bitmap) {
    auto made = std::make_unique<TBitmap>();
    bitmap = made.get();
    // Any graphic of another class is dropped for the new empty bitmap.
    FGraphic = std::move(made);
    Changed();
  }
  return *bitmap;
}

void TPicture::Assign(const TPersistent* Source) {
  if (!Source) {
    SetGraphic(nullptr);
    return;
  }
  if (const auto* picture = dynamic_cast<const TPicture*>(Source)) {
    if (picture != this) SetGraphic(picture->Graphic());
    return;
  }
  if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
    SetGraphic(graphic);
    return;
  }
  // Sources that are neither a picture nor a graphic go to the base class.
  TGraphicsObject::Assign(Source);
}

}  // namespace lt
