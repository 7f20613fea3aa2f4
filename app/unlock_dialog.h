#pragma once
// "Unlock": access codes that reveal hidden commands and the hidden channel type.

#include "platform/form.h"
#include "platform/global_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lt {

// The three codes live in the local settings; these are their values until changed there.
inline constexpr const char* kFeedbackCodeKey = "Unlock/FeedbackCode";
inline constexpr const char* kFeedbackCodeDefault = "HARBORFOX";
inline constexpr const char* kImportCodeKey = "Unlock/ImportCode";
inline constexpr const char* kImportCodeDefault = "QUILT";
inline constexpr const char* kDeveloperCodeKey = "Unlock/DeveloperCode";
inline constexpr const char* kDeveloperCodeDefault = "VOJ";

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
