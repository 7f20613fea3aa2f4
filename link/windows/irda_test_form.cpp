/*
 * A plain Form rather than a prompt, so it calls FormShow itself from showEvent and empties the
 * memo before each showing; its one button ends the modal loop with mrOk.
 */
#include "link/windows/irda_test_form.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"

namespace lt {

TIrDATestForm::TIrDATestForm(QWidget* parent) : Form("TIrDATestForm", parent) {
  setWindowTitle(QStringLiteral("IrDA Test"));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Button1 = NamedButton(this, "Button1", "Close");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1);
  layout->addLayout(ButtonRow({Button1}));
  resize(400, 300);
  connect(Button1, &QPushButton::clicked, this, &TIrDATestForm::Button1Click);
}

void TIrDATestForm::FormShow() { Memo1->clear(); }

void TIrDATestForm::Button1Click() { setModalResult(mrOk); }

void TIrDATestForm::showEvent(QShowEvent* event) {
  // FormShow runs before the base showEvent, so the memo is already empty when the window appears.
  FormShow();
  Form::showEvent(event);
}

}  // namespace lt
