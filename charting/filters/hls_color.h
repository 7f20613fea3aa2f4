#pragma once
// The hue, luminance, saturation colour model of the classic colour dialog: all three
// on 0..240 (grey has hue 160), computed in floating point and rounded.

#include "platform/graphics/colors.h"

namespace lt {

// RGB is a colour value without system colours.
void RGBToHLS(TColor RGB, int& H, int& L, int& S);
void HLSToRGB(int H, int L, int S, TColor& RGB);
// System colours are resolved first.
void ColorToHLS(TColor Color, int& H, int& L, int& S);
TColor HLSToColor(int H, int L, int S);

}  // namespace lt
