#include "charting/utils/color_palette.h"

namespace lt {

namespace {

const std::vector<TColor>& BuiltInPalette() {
  static const std::vector<TColor> colors{clRed,    clGreen, clYellow, clBlue,   clWhite,      clGray,     clFuchsia,
                                          clTeal,   clNavy,  clMaroon, clLime,   clOlive,      clPurple,   clSilver,
                                          clAqua,   clBlack, clMoneyGreen, clSkyBlue, clCream, clMedGray};
  return colors;
}

}  // namespace

// Empty until the unit's start-up installs the built-in palette (constant-initialised, so
// the start-up may run before this file's own dynamic initialisation).
constinit std::vector<TColor> ColorPalette;

void SetDefaultColorPalette() { ColorPalette = BuiltInPalette(); }

void SetDefaultColorPalette(const TColor* Colors, int Last) {
  if (Last == 0 || Colors == nullptr || Last < 0) SetDefaultColorPalette();
  else ColorPalette.assign(Colors, Colors + Last + 1);
}

TColor GetDefaultColor(int Index) {
  const int n = static_cast<int>(ColorPalette.size());
  if (n == 0) return clNone;
  const int i = Index % n;
  return ColorPalette[i < 0 ? i + n : i];
}

}  // namespace lt
