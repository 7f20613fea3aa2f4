#include "charting/utils/color_palette.h"

#include "charting/utils/hand_cursor.h"
#include "platform/controls/custom_panel.h"

namespace lt {

namespace {

const std::vector<TColor>& BuiltInPalette() {
  static const std::vector<TColor> colors{clRed,    clGreen, clYellow, clBlue,   clWhite,      clGray,     clFuchsia,
                                          clTeal,   clNavy,  clMaroon, clLime,   clOlive,      clPurple,   clSilver,
                                          clAqua,   clBlack, clMoneyGreen, clSkyBlue, clCream, clMedGray};
  return colors;
}

}  // namespace

std::vector<TColor> ColorPalette = BuiltInPalette();

namespace {

// The routines' unit starts with the built-in palette (above) and the hand cursor, which
// it takes away again at the end.
struct HandCursorUnit {
  HandCursorUnit() { RegisterScreenCursor(crVodHand, Qt::PointingHandCursor); }
  ~HandCursorUnit() { UnregisterScreenCursor(crVodHand); }
} const TheHandCursorUnit;

}  // namespace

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
