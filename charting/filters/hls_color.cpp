/*
 * Conversion between RGB bytes and the 0..240 hue, luminance, saturation model: the forward
 * direction works from the channels' extremes, the reverse builds two levels m1 and m2 for
 * non-grey colours and reads each channel off a hue ramp at H + 80, H and H - 80.
 */
#include "charting/filters/hls_color.h"

#include <algorithm>

#include "charting/core/rounding.h"

namespace lt {

namespace {

constexpr double HLSMAX = 240;
constexpr double RGBMAX = 255;

// Hue is wrapped into 0..240 by one step; the ramp rises from M1 to M2 over the first sixth, holds
// M2 until 120, falls back by 160 and stays at M1. HLSMAX / 12 is half the HLSMAX / 6 divisor.
double HueToRGB(double M1, double M2, double Hue) {
  if (Hue < 0) Hue += HLSMAX;
  if (Hue > HLSMAX) Hue -= HLSMAX;
  if (Hue < HLSMAX / 6) return M1 + ((M2 - M1) * Hue + HLSMAX / 12) / (HLSMAX / 6);
  if (Hue < HLSMAX / 2) return M2;
  if (Hue < HLSMAX * 2 / 3) return M1 + ((M2 - M1) * (HLSMAX * 2 / 3 - Hue) + HLSMAX / 12) / (HLSMAX / 6);
  return M1;
}

// A channel of the model's arithmetic as a byte. Saturation or luminance pushed past
// the model's range can give values below 0 as well as above 255.
int ChannelOf(double Value) { return std::clamp(Round((Value * RGBMAX + HLSMAX / 2) / HLSMAX), 0, 255); }

}  // namespace

void RGBToHLS(TColor RGB, int& H, int& L, int& S) {
  const int r = GetRValue(RGB), g = GetGValue(RGB), b = GetBValue(RGB);
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  // The added RGBMAX is half the divisor, as are the halved sums in S and the hue terms below.
  // Example: (200, 100, 30) gives L 109, S 178 and H 16.
  L = Round(((max + min) * HLSMAX + RGBMAX) / (2 * RGBMAX));
  // Returning here for grey also keeps delta, the divisor below, from being zero.
  if (max == min) {
    H = 160;
    S = 0;
    return;
  }
  if (L <= HLSMAX / 2)
    S = Round(((max - min) * HLSMAX + (max + min) / 2) / (max + min));
  else
    S = Round(((max - min) * HLSMAX + (2 * RGBMAX - max - min) / 2) / (2 * RGBMAX - max - min));
  const double delta = max - min;
  const double dR = ((max - r) * (HLSMAX / 6) + delta / 2) / delta;
  const double dG = ((max - g) * (HLSMAX / 6) + delta / 2) / delta;
  const double dB = ((max - b) * (HLSMAX / 6) + delta / 2) / delta;
  double hue;
  if (r == max)
    hue = dB - dG;
  else if (g == max)
    hue = HLSMAX / 3 + dR - dB;
  else
    hue = 2 * HLSMAX / 3 + dG - dR;
  if (hue < 0) hue += HLSMAX;
  if (hue > HLSMAX) hue -= HLSMAX;
  H = Round(hue);
}

void HLSToRGB(int H, int L, int S, TColor& RGB) {
  if (S == 0) {
    const int grey = std::min(255, Round(L * RGBMAX / HLSMAX));
    RGB = lt::RGB(grey, grey, grey);
    return;
  }
  const double m2 = L <= HLSMAX / 2 ? (L * (HLSMAX + S) + HLSMAX / 2) / HLSMAX : L + S - (L * S + HLSMAX / 2) / HLSMAX;
  const double m1 = 2 * L - m2;
  RGB = lt::RGB(ChannelOf(HueToRGB(m1, m2, H + HLSMAX / 3)), ChannelOf(HueToRGB(m1, m2, H)),
                ChannelOf(HueToRGB(m1, m2, H - HLSMAX / 3)));
}

void ColorToHLS(TColor Color, int& H, int& L, int& S) { RGBToHLS(ColorToRGB(Color), H, L, S); }

TColor HLSToColor(int H, int L, int S) {
  TColor rgb;
  HLSToRGB(H, L, S, rgb);
  return rgb;
}

}  // namespace lt
