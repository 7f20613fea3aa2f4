#pragma once
// "Print Selection": which charts to print (the first ten printable channels), how much
// of the recording ("Current Display", "Entire File", by days) and the page orientation.
// Its choices go into PrintChoices, which the chart window's print road reads.

#include <array>
#include <cstdint>

#include "platform/form.h"
#include "platform/global_form.h"
#include "recordings/data_manager.h"

class QCheckBox;
class QPushButton;

namespace lt {

class RadioGroup;

inline constexpr int kPrintBoxes = 10;

struct PrintChoiceRecord {
  std::array<std::uint8_t, kMaxChannels> PrintFlags{};  // 1 for each channel chosen, by channel index
  int PrintCount = 0;
  int PrintRange = 0;        // PrintRangeChoice
  int PrintOrientation = 0;  // 0 landscape, 1 portrait
  std::uint8_t PrintCancel = 0;
  std::array<std::uint16_t, kPrintBoxes> BoxChannels{};  // the channel each check box stands for
};

extern PrintChoiceRecord PrintChoices;

class TPrintSel : public Form {
  Q_OBJECT
public:
  explicit TPrintSel(QWidget* parent = nullptr);

  // "&Print": the choices; nothing chosen counts as cancelled.
  void Button1Click();
  // "Cancel".
  void Button2Click();

  std::array<QCheckBox*, kPrintBoxes> CheckBoxes{};  // CheckBox1 .. CheckBox10 in "Graphs to Print"
  RadioGroup* RadioGroup1;  // "Print Options"
  RadioGroup* RadioGroup2;  // "Page Orientation"
  QPushButton* Button1;
  QPushButton* Button2;

public slots:
  void reject() override;
};

inline TPrintSel& PrintSel() { return GlobalForm<TPrintSel>::instance(); }

// Offers the channels (type 150 only once the hidden types are unlocked), all ticked,
// the current display in landscape, and shows the window modally.
void ShowPrintSelection();

}  // namespace lt
