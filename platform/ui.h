#pragma once
// The one seam through which every message box, modal window and file dialog is shown.
// Production shows Qt dialogs; tests install a scripted responder.

#include <string>

class QDialog;

namespace lt {

// Results of modal windows and message boxes. The numbers are the ones the recorder
// programs have always used (OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7).
enum ModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct MessageRequest {
  MessageKind kind = MessageKind::Information;
  std::string text;
  std::string caption;  // empty: the application's title
  MessageButtons buttons = MessageButtons::Ok;
};

struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  std::string title;
  std::string filter;  // "Description|*.ext|Description|*.a;*.b"
  int filterIndex = 1; // 1-based
  std::string defaultExt;
  std::string initialDir;
  std::string fileName;
  // Save: the dialog asks before a chosen file that exists is replaced. Off where the
  // caller asks its own question about the file it writes, so the user is asked once.
  bool confirmOverwrite = true;
};

struct FileDialogResult {
  bool executed = false;  // true when a file was chosen
  std::string fileName;   // full path of the chosen file
  int filterIndex = 1;    // 1-based index of the filter in force when it was chosen
};

class Ui {
public:
  virtual ~Ui() = default;
  // Shows a message box and returns the ModalResult of the button pressed.
  virtual int message(const MessageRequest& request) = 0;
  // Runs a form modally and returns its ModalResult.
  virtual int showModal(QDialog& form) = 0;
  virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
};

// The Ui in force: the one installed by setUi, else the Qt one.
Ui& ui();
// Installs a Ui; nullptr restores the Qt one. Returns the one installed before.
Ui* setUi(Ui* replacement);

// The path with the extension of the filter chosen in a save dialog ("*.ltb" gives ".ltb")
// when its file name has none; a filter of all files ("*" or "*.*") adds nothing.
std::string WithFilterExtension(const std::string& path, const std::string& filter, int filterIndex);

// Shorthands for the usual boxes.
void ShowMessage(const std::string& text);
int MessageDlg(const std::string& text, MessageKind kind, MessageButtons buttons = MessageButtons::Ok);
int MessageBox(const std::string& text, const std::string& caption,
               MessageButtons buttons = MessageButtons::Ok, MessageKind kind = MessageKind::Plain);

}  // namespace lt
