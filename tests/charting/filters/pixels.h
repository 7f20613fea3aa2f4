#pragma once
// Small bitmaps built and read pixel by pixel, for exact checks of the filters.

#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace lt::test {

// A Width x Height bitmap whose pixel (X, Y) is Color(X, Y).
std::unique_ptr<TBitmap> MakeBitmap(int Width, int Height, const std::function<TColor(int X, int Y)>& Color);
std::unique_ptr<TBitmap> Uniform(int Width, int Height, TColor Color);
TColor PixelOf(TBitmap& Bitmap, int X, int Y);
// Every pixel, row by row.
std::vector<TColor> Pixels(TBitmap& Bitmap);
// Grey levels r = g = b.
inline TColor Grey(int Level) { return RGB(Level, Level, Level); }

}  // namespace lt::test
