/*
 * Closes an initialisation by asking whether to prepare another unit. The answer goes to the
 * global DialogContinue: 1 for another unit, 0 otherwise. Both buttons close with mrOk, so the
 * caller can tell them apart only by that flag.
 */
#include "link/windows/init_complete_form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"
#include "recordings/dialog_continue.h"

namespace lt {

TInitComplete::TInitComplete(QWidget* parent) : PromptForm("TInitComplete", parent) {
  setWindowTitle(QStringLiteral("Initialization Complete"));
  Label1 = NamedLabel(this, "Label1", "Initialization was successful.  ");
  FinishBtn = NamedButton(this, "FinishBtn", "Finish");
  AnotherBtn = NamedButton(this, "AnotherBtn", "Initialize another Unit");
  // Enter presses the default button, so it starts another unit.
  AnotherBtn->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(ButtonRow({FinishBtn, AnotherBtn}));
  connect(FinishBtn, &QPushButton::clicked, this, &TInitComplete::FinishBtnClick);
  connect(AnotherBtn, &QPushButton::clicked, this, &TInitComplete::AnotherBtnClick);
}

// Reset on each showing, so an earlier "another" answer cannot carry over when the window is
// closed without a button.
void TInitComplete::FormShow() { DialogContinue = 0; }

void TInitComplete::FinishBtnClick() {
  DialogContinue = 0;
  setModalResult(mrOk);
}

void TInitComplete::AnotherBtnClick() {
  DialogContinue = 1;
  setModalResult(mrOk);
}

}  // namespace lt
