#pragma once
// The Ui of the running program: Qt message boxes, modal forms and file dialogs.

#include <memory>

#include "platform/ui.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace lt {

// The production Ui: Qt message boxes, QDialog::exec and Qt file dialogs, each belonging to
// DialogParent() (platform/dialog_parent.h).
class QtUi : public Ui {
public:
  int message(const MessageRequest& request) override;
  int showModal(QDialog& form) override;
  FileDialogResult fileDialog(const FileDialogRequest& request) override;
};

// The box QtUi::message shows for request, not shown yet.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request, QWidget* parent = nullptr);

// The dialog QtUi::fileDialog shows for request, not shown yet.
std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);

// "Text|*.txt|All|*.*" -> "Text (*.txt);;All (*.*)"
std::string QtFilterFromPairs(const std::string& filter);

}  // namespace lt
