#pragma once
#include "platform/ui.h"

namespace lt {

// The production Ui: Qt message boxes, QDialog::exec and Qt file dialogs.
class QtUi : public Ui {
public:
  int message(const MessageRequest& request) override;
  int showModal(QDialog& form) override;
  FileDialogResult fileDialog(const FileDialogRequest& request) override;
};

// "Text|*.txt|All|*.*" -> "Text (*.txt);;All (*.*)"
std::string QtFilterFromPairs(const std::string& filter);

}  // namespace lt
