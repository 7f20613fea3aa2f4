#pragma once
// "Unlock": access codes that reveal hidden commands and the hidden channel type.

#include "app/access/unlock_codes.h"
#include "platform/form.h"
#include "platform/global_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lt {

class TUnlock : public Form {
  Q_OBJECT
public:
  explicit TUnlock(QWidget* parent = nullptr);

  // OK: the feedback code shows "Feedback", the import code "Apple Watch Import" (the
  // window stays for another code); the developer code reveals the developer commands and
  // the hidden channel type and closes the window; anything else is "Wrong Password".
  void Button1Click();
  void Button2Click();  // Cancel

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button1;
  QPushButton* Button2;
};

inline TUnlock& Unlock() { return GlobalForm<TUnlock>::instance(); }

}  // namespace lt
