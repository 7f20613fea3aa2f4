#include "charting/utils/load_bitmap.h"

#include <QImage>

#include "platform/graphics/bitmap.h"

namespace lt {

bool VodLoadBitmap(TBitmap& Bitmap, const std::string& Name1, const std::string& Name2) {
  for (const std::string& name : {Name1, Name2}) {
    if (name.empty()) continue;
    for (const char* extension : {".bmp", ".png"}) {
      // A resource that cannot be read is passed over like a missing one.
      QImage image(QString::fromStdString(":/bitmaps/" + name + extension));
      if (image.isNull()) continue;
      Bitmap.SetImage(image);
      return true;
    }
  }
  return false;
}

}  // namespace lt
