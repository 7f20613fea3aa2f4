/*
 * Builds the erase warning and stores the user's answer in the shared InitWarningAccepted flag.
 * FormShow resets the flag on each showing, so the value read after the window closes comes from
 * this showing alone. Continue and Cancel each set the flag before they end the modal loop with
 * their result.
 */
#include "link/windows/init_warning_form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"

namespace lt {

// Starts at 0, so code that reads it before the warning is ever shown sees a refusal.
std::uint8_t InitWarningAccepted = 0;

TInitWarningForm::TInitWarningForm(QWidget* parent) : PromptForm("TInitWarningForm", parent) {
  setWindowTitle(QStringLiteral("Warning"));
  Label1 = NamedLabel(this, "Label1",
                      "Initializing a unit erases all data stored on it.\n"
                      "Any data that has not been downloaded will be lost.");
  ContinueBtn = NamedButton(this, "ContinueBtn", "Continue");
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  // Cancel, not Continue, is the default button, so Enter does not lead to the erase.
  CancelBtn->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(ButtonRow({ContinueBtn, CancelBtn}));
  connect(ContinueBtn, &QPushButton::clicked, this, &TInitWarningForm::ContinueBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TInitWarningForm::CancelBtnClick);
}

void TInitWarningForm::FormShow() { InitWarningAccepted = 0; }

void TInitWarningForm::ContinueBtnClick() {
  InitWarningAccepted = 1;
  setModalResult(mrOk);
}

void TInitWarningForm::CancelBtnClick() {
  InitWarningAccepted = 0;
  setModalResult(mrCancel);
}

}  // namespace lt
