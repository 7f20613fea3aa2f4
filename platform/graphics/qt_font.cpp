#include "platform/graphics/qt_font.h"

#include <cstdlib>

namespace lt {

QFont ToQFont(const TLogFont& Font) {
  QFont font(QString::fromStdString(Font.FaceName));
  // A positive height includes the internal leading, about a fifth of the cell.
  const int height = Font.Height < 0 ? -Font.Height : Font.Height * 4 / 5;
  font.setPixelSize(height > 0 ? height : 1);
  font.setWeight(Font.Weight >= FW_BOLD ? QFont::Bold : QFont::Normal);
  font.setItalic(Font.Italic);
  font.setUnderline(Font.Underline);
  font.setStrikeOut(Font.StrikeOut);
  font.setStyleStrategy(Font.Quality == 4 ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

}  // namespace lt
