/*
 * Puts text, bitmaps and metafiles on the application's system clipboard and reads text back, all
 * through QGuiApplication::clipboard(). A metafile goes on as one QMimeData holding its saved
 * QPicture bytes and a rendered image; Clipboard() returns one instance made on first use.
 */
#include "platform/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/graphics/metafile.h"

namespace lt {

void TClipboard::Assign(const TMetafile& Metafile) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QPicture picture = Metafile.Picture();  // saving is not const in Qt
  picture.save(&buffer);
  // setMimeData gives the clipboard ownership of mime.
  auto* mime = new QMimeData;
  mime->setData(CF_PICTURE_MIME, data);
  mime->setImageData(Metafile.ToImage());
  QGuiApplication::clipboard()->setMimeData(mime);
}

void TClipboard::Assign(const TBitmap& Bitmap) { QGuiApplication::clipboard()->setImage(Bitmap.Image()); }

void TClipboard::SetAsText(const std::string& Text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(Text));
}

std::string TClipboard::AsText() const { return QGuiApplication::clipboard()->text().toStdString(); }

void TClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace lt
