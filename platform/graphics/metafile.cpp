/*
 * Implements a QPicture-backed metafile and the canvas that records into it. A TMetafileCanvas
 * paints through its own QPainter into a private QPicture. When destroyed, it ends the painter,
 * sets the picture's bounding rectangle to the metafile's size and copies the recording into the
 * metafile. Drawing first plays the picture onto an image, which is then drawn into the target
 * rectangle.
 */
#include "platform/graphics/metafile.h"

#include <QBuffer>
#include <QPainter>

#include "platform/files/file_replace.h"

namespace lt {

TMetafile::TMetafile(const TMetafile& Other)
    : TGraphic(), FWidth(Other.FWidth), FHeight(Other.FHeight), FEnhanced(Other.FEnhanced), FPicture(Other.FPicture) {
  FTransparent = Other.FTransparent;
}

QImage TMetafile::ToImage() const {
  // A zero or negative size still yields a 1 by 1 image; areas the picture does not paint stay
  // white.
  QImage image(std::max(FWidth, 1), std::max(FHeight, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawPicture(0, 0, FPicture);
  return image;
}

void TMetafile::Draw(TCanvas& ACanvas, const TRect& Rect) const { ACanvas.DrawImage(Rect, ToImage()); }

std::unique_ptr<TGraphic> TMetafile::Clone() const { return std::make_unique<TMetafile>(*this); }

void TMetafile::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TMetafile*>(Source);
  if (!other) {
    TGraphic::Assign(Source);
    return;
  }
  FWidth = other->FWidth;
  FHeight = other->FHeight;
  FEnhanced = other->FEnhanced;
  FPicture = other->FPicture;
  Changed();
}

void TMetafile::SaveToFile(const std::string& FileName) const {
  QPicture picture = FPicture;  // saving is not const in Qt
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  std::string failure;
  // Written by the one writer, so the file is replaced whole and no link of another user's is
  // followed.
  if (!picture.save(&bytes) ||
      !ReplaceFile(FileName, bytes.data().constData(), static_cast<std::size_t>(bytes.size()), &failure,
                   TargetLink::Follow))
    throw EFCreateError("Cannot create file \"" + FileName + "\"" + (failure.empty() ? "" : ": " + failure));
}

TMetafileCanvas::TMetafileCanvas(TMetafile& Metafile) : FMetafile(Metafile) {
  FPainter = std::make_unique<QPainter>(&FRecording);
  SetPainter(FPainter.get(), {Metafile.Width(), Metafile.Height()});
}

TMetafileCanvas::~TMetafileCanvas() {
  ReleaseTarget();
  // The painter must end before the recording is complete, so the picture is copied into the
  // metafile only after end().
  FPainter->end();
  FRecording.setBoundingRect(QRect(0, 0, FMetafile.Width(), FMetafile.Height()));
  FMetafile.FPicture = FRecording;
}

}  // namespace lt
