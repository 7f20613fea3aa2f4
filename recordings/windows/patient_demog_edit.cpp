/*
 * Edits the global demographics record, and every show reloads the fields from it. Save checks the
 * date mask, copies the texts into the record, stops at an empty name or date, and otherwise
 * rebuilds the record. Cancel copies nothing.
 */
#include "recordings/windows/patient_demog_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "recordings/byte_fields.h"
#include "recordings/demographics.h"
#include "recordings/windows/form_rows.h"

namespace lt {

TPatientDemogEdit::TPatientDemogEdit(QWidget* parent) : Form("TPatientDemogEdit", parent) {
  setWindowTitle(QStringLiteral("Patient Demographics"));
  auto* grid = new QGridLayout(this);
  // Each field holds its text and a terminator.
  constexpr int kText = static_cast<int>(sizeof DemogRecord.pname) - 1;
  PatientNameEdit = AddEditRow(grid, 0, "* Patient Name", "PatientNameEdit", kText);
  PatNumEdit = AddEditRow(grid, 1, "Patient Number", "PatNumEdit", kText);
  grid->addWidget(new QLabel(QStringLiteral("* Gender")), 2, 0);
  Gender = new QComboBox;
  Gender->setObjectName(QStringLiteral("Gender"));
  Gender->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
  grid->addWidget(Gender, 2, 1);
  // Ten characters fit mm/dd/yyyy exactly.
  DOBEdit = AddEditRow(grid, 3, "* Date of Birth (mm/dd/yyyy)", "DOBEdit", 10);
  // Unfilled positions show as '_', which Save refuses.
  DOBEdit->setInputMask(QStringLiteral("00/00/0000;_"));
  PhysNameEdit = AddEditRow(grid, 4, "Referring Physician", "PhysNameEdit", kText);
  RefFacilityEdit = AddEditRow(grid, 5, "Referring Facility", "RefFacilityEdit", kText);
  TechNameEdit = AddEditRow(grid, 6, "Recording Tech", "TechNameEdit", kText);
  grid->addWidget(new QLabel(QStringLiteral("* denotes required field")), 7, 0, 1, 2);
  auto* note = new QLabel(QStringLiteral(
      "The values entered into this form will be used for clinical reports and are saved in the active data file."));
  QFont bold = note->font();
  bold.setBold(true);
  note->setFont(bold);
  note->setWordWrap(true);
  grid->addWidget(note, 8, 0, 1, 2);
  SaveBtn = MakeButton("Save ", "SaveBtn");
  CancelBtn = MakeButton("Cancel", "CancelBtn");
  grid->addWidget(SaveBtn, 9, 0);
  grid->addWidget(CancelBtn, 9, 1);
  connect(SaveBtn, &QPushButton::clicked, this, &TPatientDemogEdit::SaveClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TPatientDemogEdit::CancelClick);
}

// Reloading on every show discards edits left unsaved when the form was last closed.
void TPatientDemogEdit::showEvent(QShowEvent* event) {
  Form::showEvent(event);
  FormShow();
}

void TPatientDemogEdit::FormShow() {
  DemographicsRecord& r = DemogRecord;
  PatientNameEdit->setText(FromStoredText(FieldText(r.pname)));
  PatNumEdit->setText(FromStoredText(FieldText(r.pcode)));
  // Only the first letter decides: 'm' or 'M' selects Male, and anything else, an empty field too,
  // selects Female.
  Gender->setCurrentIndex(r.psex[0] == 'm' || r.psex[0] == 'M' ? 0 : 1);
  DOBEdit->setText(FromStoredText(FieldText(r.pdob)));
  PhysNameEdit->setText(FromStoredText(FieldText(r.rdoc)));
  RefFacilityEdit->setText(FromStoredText(FieldText(r.rfac)));
  TechNameEdit->setText(FromStoredText(FieldText(r.rtech)));
}

void TPatientDemogEdit::SaveClick() {
  DemographicsRecord& r = DemogRecord;
  const QString date = DOBEdit->displayText();
  // displayText keeps the '_' of unfilled positions, so "03/1_/1990" is refused here.
  if (date.left(10).contains(QLatin1Char('_'))) {
    MessageBox("Incorrect Format for DOB (mm/dd/yyyy)", "Warning");
    DOBEdit->setFocus();
    return;
  }
  CopyFixedText(r.pdob, ToStoredText(date));
  // The gender is stored as the combo text, "Male" or "Female", whose first letter FormShow reads
  // back.
  CopyFixedText(r.psex, ToStoredText(Gender->currentText()));
  CopyFixedText(r.pcode, ToStoredText(PatNumEdit->text()));
  CopyFixedText(r.pname, ToStoredText(PatientNameEdit->text()));
  // The check reads the field as stored after the copy.
  if (r.pname[0] == '\0') {
    MessageBox("Patient Name field cannot be empty", "Warning");
    PatientNameEdit->setFocus();
    return;
  }
  if (r.pdob[0] == '\0') {
    MessageBox("Date of Birth field cannot be empty", "Warning");
    DOBEdit->setFocus();
    return;
  }
  CopyFixedText(r.rdoc, ToStoredText(PhysNameEdit->text()));
  CopyFixedText(r.rfac, ToStoredText(RefFacilityEdit->text()));
  CopyFixedText(r.rtech, ToStoredText(TechNameEdit->text()));
  // DemogBuild runs only once every field is copied and checked.
  DemogBuild(r);
  // OK is reported only on this path; each refusal above returns with the modal result unset.
  setModalResult(mrOk);
}

void TPatientDemogEdit::CancelClick() {
  setModalResult(mrCancel);
}

}  // namespace lt
