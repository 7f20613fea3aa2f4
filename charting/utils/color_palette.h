#pragma once
// The default colour palette: the colours that series and points take in turn when
// they have none of their own.

#include <vector>

#include "platform/graphics/colors.h"

namespace lt {

// The palette in force; the built-in one holds 20 colours.
extern std::vector<TColor> ColorPalette;

// Installs the built-in palette.
void SetDefaultColorPalette();
// Installs Colors[0..Last]; Last 0 installs the built-in palette.
void SetDefaultColorPalette(const TColor* Colors, int Last);

// The palette colour for a series or point number: ColorPalette[Index mod its length].
// clNone when the palette is empty.
TColor GetDefaultColor(int Index);

}  // namespace lt
