#pragma once
// The default colour palette: the colours that series and points take in turn when
// they have none of their own.

#include <vector>

#include "charting/utils/vod_procs_unit.h"
#include "platform/graphics/colors.h"

namespace lt {

// The palette in force; the built-in one (20 colours) from the unit's start-up on, none
// after its shut-down.
extern std::vector<TColor> ColorPalette;

// Installs the built-in palette.
void SetDefaultColorPalette();
// Installs Colors[0..Last]; Last 0 installs the built-in palette.
void SetDefaultColorPalette(const TColor* Colors, int Last);

// The palette colour for a series or point number: ColorPalette[Index mod its length].
// clNone when the palette is empty.
TColor GetDefaultColor(int Index);

}  // namespace lt
