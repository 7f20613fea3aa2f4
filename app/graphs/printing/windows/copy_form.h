#pragma once
// "Clipboard Copy": the choice of the one chart (of the first ten channels) that goes to
// the clipboard. The chart window reads the choice after the window closed.

#include <array>

#include "platform/form.h"
#include "platform/global_form.h"

class QPushButton;
class QRadioButton;

namespace lt {

inline constexpr int kCopyChoices = 10;

class Tcopyfrm : public Form {
  Q_OBJECT
public:
  explicit Tcopyfrm(QWidget* parent = nullptr);

  // Hides every choice, then offers one per channel of the recording (up to ten), each
  // with the channel's description, none chosen.
  void Prepare();
  // "&Copy": closes with OK. "Cancel": closes.
  void Button1Click();
  void Button2Click();
  // The channel whose chart was chosen; -1 for none.
  int Choice() const;

  std::array<QRadioButton*, kCopyChoices> RadioButtons{};  // RadioButton1 .. RadioButton10
  QPushButton* Button1;
  QPushButton* Button2;
};

inline Tcopyfrm& copyfrm() { return GlobalForm<Tcopyfrm>::instance(); }

}  // namespace lt
