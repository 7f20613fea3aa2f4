#pragma once
// A Ui for tests: answers each message box, modal window and file dialog from a
// script given in advance, in order, and records what was shown. A call that the
// script does not expect fails the test and is answered with Cancel, so no test
// ever blocks on a dialog.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace lt::test {

class ScriptedUi : public Ui {
public:
  ScriptedUi();   // installs itself
  ~ScriptedUi();  // restores the Ui before it; fails the test if script steps are left over

  // The next call must be a message box whose text equals text; it is answered with answer.
  // meanwhile (when given) runs while the box is shown: what another user does meanwhile.
  ScriptedUi& expectMessage(const std::string& text, int answer = mrOk, std::function<void()> meanwhile = {});
  // The next call must be the modal show of the form named formName (its class name);
  // script may set fields and press buttons, and returns the ModalResult.
  ScriptedUi& expectModal(const std::string& formName, std::function<int(QDialog&)> script);
  // The next call must be a file dialog; it is answered with answer.
  ScriptedUi& expectFileDialog(FileDialogResult answer);
  // Message boxes whose text is not scripted are answered with answer instead of failing.
  ScriptedUi& allowAnyMessage(int answer = mrOk);

  int message(const MessageRequest& request) override;
  int showModal(QDialog& form) override;
  FileDialogResult fileDialog(const FileDialogRequest& request) override;

  // Everything shown, in order.
  std::vector<MessageRequest> messages;
  std::vector<std::string> modals;
  std::vector<FileDialogRequest> fileDialogs;

  // Texts of the message boxes shown, in order.
  std::vector<std::string> messageTexts() const;
  bool scriptDone() const { return steps_.empty(); }

private:
  struct Step {
    enum class Kind { Message, Modal, FileDialog } kind;
    std::string name;
    int answer = mrOk;
    std::function<int(QDialog&)> script;
    FileDialogResult fileAnswer;
    std::function<void()> meanwhile;
  };
  std::deque<Step> steps_;
  bool anyMessage_ = false;
  int anyMessageAnswer_ = mrOk;
  Ui* previous_ = nullptr;
};

// A ScriptedUi that answers the first message box by running out of memory (throws
// std::bad_alloc), for what must hold when memory runs out half way.
class OutOfMemoryUi : public ScriptedUi {
public:
  int message(const MessageRequest& request) override;
  bool thrown = false;
};

}  // namespace lt::test
