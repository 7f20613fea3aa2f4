/*
 * Runs the colour dialog, seeding its custom colours from a list of text entries kept for the
 * whole run. The list is written back only when the dialog is confirmed.
 */
#include "charting/controls/edit_color.h"

#include <QColorDialog>

#include <cstdio>

#include "platform/controls/custom_panel.h"
#include "platform/ui.h"

namespace lt {

std::vector<std::string>& VodCustomEditColors() {
  // A function-local static, created on the first call and kept for the rest of the run.
  static std::vector<std::string> colors;
  return colors;
}

namespace {

// "ColorA=RRGGBB" -> the colour; none for another form.
bool ParseCustomColor(const std::string& Entry, int& Index, TColor& Color) {
  char letter = 0;
  unsigned value = 0;
  if (std::sscanf(Entry.c_str(), "Color%c=%x", &letter, &value) != 2 || letter < 'A' || letter > 'P') return false;
  // Letters A to P map to custom slots 0 to 15, so ColorC=00FF00 gives slot 2 and the value
  // 0x00FF00; entries in any other form are skipped.
  Index = letter - 'A';
  Color = static_cast<TColor>(value & 0xFFFFFF);
  return true;
}

}  // namespace

TColor EditColor(QWidget* Owner, TColor Color) {
  for (const std::string& entry : VodCustomEditColors()) {
    int index;
    TColor custom;
    if (ParseCustomColor(entry, index, custom)) QColorDialog::setCustomColor(index, ToQtColor(custom));
  }
  QColorDialog dialog(ToQtColor(Color), Owner);
  dialog.setObjectName("TColorDialog");
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Cancelling returns Color and leaves the stored custom colours as they were.
  if (ui().showModal(dialog) != mrOk) return Color;
  std::vector<std::string>& colors = VodCustomEditColors();
  colors.clear();
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "Color%c=%06X", 'A' + i,
                  static_cast<unsigned>(FromQtColor(QColorDialog::customColor(i))));
    colors.push_back(entry);
  }
  return FromQtColor(dialog.currentColor());
}

bool EditColorDialog(QWidget* Owner, TColor& Color) {
  const TColor chosen = EditColor(Owner, Color);
  // A confirmed dialog that gives back the same colour also returns false.
  if (chosen == Color) return false;
  Color = chosen;
  return true;
}

}  // namespace lt
