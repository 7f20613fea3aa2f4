#pragma once
// Pixel arithmetic of the charting library: Round sends halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); Trunc cuts toward zero. Integer '/' of C++ already
// truncates toward zero, as the library's integer division does.

#include <cstdint>

namespace lt {

// Results beyond the integer range are clamped to it; NaN gives 0.
int Round(double X);
std::int64_t Round64(double X);
int Trunc(double X);

}  // namespace lt
