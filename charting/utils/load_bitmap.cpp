#include "charting/utils/load_bitmap.h"

#include <cxxabi.h>

#include <QImage>

#include "platform/classes/object.h"
#include "platform/graphics/bitmap.h"

namespace lt {

namespace {

// The class Type derives from (the first one, should there be several); empty for a
// class without a base.
std::string ParentClassNameOf(const std::type_info& Type) {
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&Type))
    return ClassNameOf(*single->__base_type);
  if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&Type); multiple && multiple->__base_count > 0)
    return ClassNameOf(*multiple->__base_info[0].__base_type);
  return {};
}

}  // namespace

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

bool VodGetBitmapEditor(const TObject& Object, TBitmap& Bitmap) {
  return VodLoadBitmap(Bitmap, Object.ClassName(), ParentClassNameOf(typeid(Object)));
}

}  // namespace lt
