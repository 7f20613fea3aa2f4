#pragma once
// "Unlock": access codes that reveal hidden commands and the hidden channel type.

#include "platform/form.h"
#include "platform/global_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lt {

// The three codes live in the local settings as salted hashes (app/access_code.h); these
// hashes of the built-in codes stand until a setting replaces them.
inline constexpr const char* kFeedbackCodeKey = "Unlock/FeedbackCode";
inline constexpr const char* kFeedbackCodeDefault =
    "pbkdf2-sha256$20000$b7981dbbff1ffd48b94269e76bd6b78f$b3f61a6fbf00ba84aacb5f6e6e552bee08db924af7d6911873b6d27004e53441";
inline constexpr const char* kImportCodeKey = "Unlock/ImportCode";
inline constexpr const char* kImportCodeDefault =
    "pbkdf2-sha256$20000$e6169756098dad0c98cf295e2138c729$a1dfe0e92c484f970e149752987f7e7ab416a62389a0a5bb4fa5b7d27dca8545";
inline constexpr const char* kDeveloperCodeKey = "Unlock/DeveloperCode";
inline constexpr const char* kDeveloperCodeDefault =
    "pbkdf2-sha256$20000$602717c9a6da05892f2d7c1ee82b3da6$b63ce576291ea3926ef2536a1aff5ab46ce6850fa43a61fbdba6347f07eac551";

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
