#pragma once
// The colour dialog of the chart library, with custom colours kept for the whole run.

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/colors.h"

class QWidget;

namespace lt {

// The dialog's custom colours ("ColorA=RRGGBB" ... in the colour's own byte order), made
// on first use.
std::vector<std::string>& VodCustomEditColors();

// Shows the colour dialog with Color chosen; the colour confirmed, or Color when the
// dialog is cancelled. A confirmed dialog's custom colours are kept.
TColor EditColor(QWidget* Owner, TColor Color);
// True, and Color replaced, when the dialog gives another colour.
bool EditColorDialog(QWidget* Owner, TColor& Color);

}  // namespace lt
