/*
 * Paints a 120 by 150 pixel picture back to front: strap, case, red side button, then the display
 * with displayText centred in it in bold 22-pixel monospace.
 */
#include "link/windows/watch_picture.h"

#include <QFont>
#include <QPainter>

namespace lt {

QPixmap WatchPicture(const QString& displayText) {
  QPixmap picture(120, 150);
  // Filled with transparency first, so everything outside the strap and case shows whatever lies
  // behind the picture.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Strap above and below the case.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x50, 0x50, 0x58));
  painter.drawRoundedRect(QRectF(35, 0, 50, 150), 8, 8);
  // Case, with the MODE button on its right.
  painter.setBrush(QColor(0x30, 0x30, 0x38));
  painter.drawRoundedRect(QRectF(15, 30, 90, 90), 14, 14);
  painter.setBrush(QColor(0xC0, 0x40, 0x30));
  painter.drawRect(QRectF(105, 66, 8, 18));
  // Display.
  painter.setBrush(QColor(0xB8, 0xC8, 0xA8));
  painter.drawRoundedRect(QRectF(27, 52, 66, 46), 4, 4);
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(22);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0x20, 0x28, 0x20));
  painter.drawText(QRectF(27, 52, 66, 46), Qt::AlignCenter, displayText);
  return picture;
}

}  // namespace lt
