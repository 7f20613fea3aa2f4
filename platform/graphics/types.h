#pragma once
// Integer geometry of the drawing layer: pixels, Y downward. A rectangle's Right and
// Bottom are one past its last pixel column and row wherever GDI fills it.

#include <cstdint>

namespace lt {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Number * Numerator / Denominator through a 64-bit product, rounded half away from
// zero; -1 when Denominator is 0 (the platform's rule).
int MulDiv(int Number, int Numerator, int Denominator);

}  // namespace lt
