#pragma once
// A picture as chart elements hold it (back images, font and brush fills).

#include "platform/graphics/bitmap.h"

namespace lt {

class TVodPicture : public TPicture {
public:
  // The graphic as it is drawn (none when the picture is empty).
  const TGraphic* Filtered() const { return Graphic(); }
};

}  // namespace lt
