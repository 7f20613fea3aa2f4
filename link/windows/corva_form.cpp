/*
 * Builds the subject ID prompt around a line edit masked to four digits. FormShow clears both the
 * accepted flag and SubjectNumber. OK copies whatever is shown in the edit into SubjectNumber, but
 * it closes the dialog only when the check passes; otherwise it shows an error and puts focus back
 * in the field.
 */
#include "link/windows/corva_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/windows/init_warning_form.h"
#include "link/windows/prompt_controls.h"
#include "recordings/byte_fields.h"
#include "recordings/windows/form_rows.h"

namespace lt {

Tcorvaform::Tcorvaform(QWidget* parent) : PromptForm("Tcorvaform", parent) {
  setWindowTitle(QStringLiteral("Enter Subject ID"));
  Label1 = NamedLabel(this, "Label1", "Four Digit Subject ID");
  MaskEdit1 = new QLineEdit(this);
  MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
  // The Qt mask "0000;_" asks for four digits and shows '_' in each unfilled position.
  MaskEdit1->setInputMask(QStringLiteral("0000;_"));
  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(MaskEdit1);
  layout->addLayout(ButtonRow({OKBtn, CancelBtn}));
  connect(OKBtn, &QPushButton::clicked, this, &Tcorvaform::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &Tcorvaform::CancelBtnClick);
}

void Tcorvaform::FormShow() {
  InitWarningAccepted = 0;
  SetFieldText(SubjectNumber, "");
}

void Tcorvaform::OKBtnClick() {
  // With this mask the display text is always four characters long; for example, an empty field
  // reads "____", and its first '_' makes the check below fail.
  const std::string entry = ToStoredText(MaskEdit1->displayText());
  CopyFixedText(SubjectNumber, entry);
  if (entry.size() == 4 && entry[0] != '_') {
    InitWarningAccepted = 1;
    setModalResult(mrOk);
    return;
  }
  MessageBox("Invalid Subject Number", "Error");
  // The dialog stays open after the error, so the user can correct the entry.
  MaskEdit1->setFocus();
}

void Tcorvaform::CancelBtnClick() {
  InitWarningAccepted = 0;
  setModalResult(mrCancel);
}

// Esc and the title bar go through Cancel, so they also clear InitWarningAccepted.
void Tcorvaform::reject() { CancelBtnClick(); }

}  // namespace lt
