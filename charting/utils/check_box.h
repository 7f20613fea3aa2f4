#pragma once
// The check box and radio button of legend items, drawn on a platform canvas.

#include "platform/graphics/colors.h"

namespace lt {

class TCanvas;

// Draws a 13 x 13 pixel check box (CheckBox) or radio button with its top-left corner
// at (x, y), ticked when Checked. BackColor is not used: the box is drawn in the
// colours of a standard control. The canvas' pen and brush are left as they were.
void VodDrawCheckBox(int x, int y, TCanvas& Canvas, bool Checked, TColor BackColor, bool CheckBox);

}  // namespace lt
