#pragma once
// Smooth resampling of a bitmap into another's size: a separable filter (Lanczos with
// support 3 for best quality, a triangle for speed) with integer weights scaled by 1024.

#include "platform/graphics/bitmap.h"

namespace lt {

enum TSmoothStretchOption { ssBestQuality, ssBestPerformance };

// Src resampled into Dst at Dst's size. Nothing happens unless Src is wider and taller
// than 1 pixel and Dst is at least 2 x 2.
void SmoothStretch(TBitmap& Src, TBitmap& Dst, TSmoothStretchOption Option = ssBestQuality);

}  // namespace lt
