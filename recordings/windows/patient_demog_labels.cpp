/*
 * Shows the patient demographics held in the global DemogRecord as a column of read-only labels
 * and hands editing to a TPatientDemogEdit. Every time the window is shown, and again after the
 * editor closes, Refresh reads each field anew, so the labels follow whatever the editor left in
 * the record. The program-wide viewer is a GlobalForm over a nameless subclass whose constructor
 * binds it to the program-wide editor, so both singletons work on the one record. Nothing here
 * writes DemogRecord; Finished only closes with mrCancel.
 */
#include "recordings/windows/patient_demog_labels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/global_form.h"
#include "recordings/byte_fields.h"
#include "recordings/demographics.h"
#include "recordings/windows/form_rows.h"
#include "recordings/windows/patient_demog_edit.h"

namespace lt {

// The editor is held by reference, so it must outlive this window. Rows 0 to 6 hold the seven
// fields and row 7 the two buttons.
TPatientDemogLabels::TPatientDemogLabels(TPatientDemogEdit& editor, QWidget* parent)
    : Form("TPatientDemogLabels", parent), editor_(editor) {
  setWindowTitle(QStringLiteral("Patient Demographics"));
  auto* grid = new QGridLayout(this);
  PatientNameLabel = AddValueRow(grid, 0, "Patient Name", "PatientNameLabel");
  PatientNumberLabel = AddValueRow(grid, 1, "PT Number", "PatientNumberLabel");
  GenderLabel = AddValueRow(grid, 2, "Gender", "GenderLabel");
  DOBLabel = AddValueRow(grid, 3, "Date of Birth", "DOBLabel");
  PhysicianLabel = AddValueRow(grid, 4, "Referring Physician", "PhysicianLabel");
  FacilityLabel = AddValueRow(grid, 5, "Referring Facility", "FacilityLabel");
  TechLabel = AddValueRow(grid, 6, "Recording Tech", "TechLabel");
  EditBtn = MakeButton("Edit", "EditBtn");
  FinishedBtn = MakeButton("Finished", "FinishedBtn");
  grid->addWidget(EditBtn, 7, 0);
  grid->addWidget(FinishedBtn, 7, 1);
  connect(EditBtn, &QPushButton::clicked, this, &TPatientDemogLabels::EditClick);
  // Finished goes to CancelClick: the viewer has nothing to save, so it always closes with
  // mrCancel.
  connect(FinishedBtn, &QPushButton::clicked, this, &TPatientDemogLabels::CancelClick);
}

// Runs the base handler first, then FormShow, so the labels are refilled on every showing and not
// only once after construction.
void TPatientDemogLabels::showEvent(QShowEvent* event) {
  Form::showEvent(event);
  FormShow();
}

void TPatientDemogLabels::FormShow() {
  Refresh();
}

// Takes the global record by const reference, so it is read in place and never changed; each
// fixed-width field goes through FieldText and then FromStoredText before it reaches its label.
void TPatientDemogLabels::Refresh() {
  const DemographicsRecord& r = DemogRecord;
  PatientNameLabel->setText(FromStoredText(FieldText(r.pname)));
  PatientNumberLabel->setText(FromStoredText(FieldText(r.pcode)));
  GenderLabel->setText(FromStoredText(FieldText(r.psex)));
  DOBLabel->setText(FromStoredText(FieldText(r.pdob)));
  PhysicianLabel->setText(FromStoredText(FieldText(r.rdoc)));
  FacilityLabel->setText(FromStoredText(FieldText(r.rfac)));
  TechLabel->setText(FromStoredText(FieldText(r.rtech)));
}

// ShowModal returns only when the editor has closed; Refresh then runs however the editor was
// closed, so the labels show what it left in DemogRecord.
void TPatientDemogLabels::EditClick() {
  editor_.ShowModal();
  Refresh();
}

void TPatientDemogLabels::CancelClick() {
  setModalResult(mrCancel);
}

namespace {

// GlobalForm builds its instance with no arguments; this subclass supplies the program-wide editor
// from its default constructor.
class GlobalPatientDemogLabels : public TPatientDemogLabels {
public:
  GlobalPatientDemogLabels() : TPatientDemogLabels(PatientDemogEdit()) {}
};

}  // namespace

TPatientDemogLabels& PatientDemogLabels() { return GlobalForm<GlobalPatientDemogLabels>::instance(); }

}  // namespace lt
