/*
 * Builds small test bitmaps from a colour function and reads them back. Each scan line stores
 * three bytes per pixel in blue, green, red order, and PixelOf reverses that order, so a colour
 * written by MakeBitmap reads back unchanged. Uniform is MakeBitmap with a constant colour, and
 * Pixels collects rows top to bottom.
 */
#include "pixels.h"

namespace lt::test {

std::unique_ptr<TBitmap> MakeBitmap(int Width, int Height, const std::function<TColor(int X, int Y)>& Color) {
  auto bitmap = std::make_unique<TBitmap>(Width, Height);
  for (int y = 0; y < Height; ++y) {
    std::uint8_t* row = bitmap->ScanLine(y);
    for (int x = 0; x < Width; ++x) {
      const TColor c = Color(x, y);
      row[3 * x] = static_cast<std::uint8_t>(GetBValue(c));
      row[3 * x + 1] = static_cast<std::uint8_t>(GetGValue(c));
      row[3 * x + 2] = static_cast<std::uint8_t>(GetRValue(c));
    }
  }
  return bitmap;
}

std::unique_ptr<TBitmap> Uniform(int Width, int Height, TColor Color) {
  return MakeBitmap(Width, Height, [Color](int, int) { return Color; });
}

TColor PixelOf(TBitmap& Bitmap, int X, int Y) {
  const std::uint8_t* p = Bitmap.ScanLine(Y) + 3 * X;
  return RGB(p[2], p[1], p[0]);
}

std::vector<TColor> Pixels(TBitmap& Bitmap) {
  std::vector<TColor> all;
  for (int y = 0; y < Bitmap.Height(); ++y)
    for (int x = 0; x < Bitmap.Width(); ++x) all.push_back(PixelOf(Bitmap, x, y));
  return all;
}

}  // namespace lt::test
