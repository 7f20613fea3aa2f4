#pragma once
// The Qt font that stands for a device-context font.

#include <QFont>

#include "platform/graphics/text_metrics.h"

namespace lt {

QFont ToQFont(const TLogFont& Font);

}  // namespace lt
