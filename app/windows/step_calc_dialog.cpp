/*
 * Builds the step-calculation window with two digit-masked fields. OK clears DownloadAbort, then
 * checks epochs and threshold in turn, storing each in its shared global before checking it, and
 * sets the modal result only when both pass. Cancel, Esc and the title bar set DownloadAbort to 1.
 */
#include "app/windows/step_calc_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "link/windows/download_progress.h"
#include "platform/ui.h"
#include "recordings/windows/form_rows.h"

namespace lt {

std::int32_t StepCalcEpochs = 0;
std::int32_t StepCalcThreshold = 0;

namespace {

QLineEdit* DigitsEdit(const char* name, const char* mask) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  // The mask limits input to digits, at most as many as the mask has characters.
  edit->setInputMask(QString::fromLatin1(mask));
  return edit;
}

// The number in a digits field; an empty field reads as 0.
int FieldNumber(const QLineEdit* edit) { return edit->text().trimmed().toInt(); }

}  // namespace

TStepCalc::TStepCalc(QWidget* parent) : Form("TStepCalc", parent) {
  setWindowTitle(QStringLiteral("Step Calculation"));
  auto* grid = new QGridLayout(this);
  MaskEdit2 = DigitsEdit("MaskEdit2", "99");
  MaskEdit1 = DigitsEdit("MaskEdit1", "99999");
  Button1 = MakeButton("OK", "Button1");
  Button2 = MakeButton("Cancel", "Button2");
  grid->addWidget(new QLabel(QStringLiteral("Epochs to Sum")), 0, 0);
  grid->addWidget(MaskEdit2, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Threshold")), 1, 0);
  grid->addWidget(MaskEdit1, 1, 1);
  grid->addWidget(Button1, 2, 0);
  grid->addWidget(Button2, 2, 1);
  connect(Button1, &QPushButton::clicked, this, &TStepCalc::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TStepCalc::Button2Click);
}

void TStepCalc::Button1Click() {
  // Cleared before the checks, so an OK with bad input still leaves DownloadAbort at 0.
  DownloadAbort = 0;
  // The global is written before the range check, so a rejected value stays in it: an empty field
  // stores 0.
  StepCalcEpochs = FieldNumber(MaskEdit2);
  if (StepCalcEpochs < 1 || StepCalcEpochs > 60) {
    MessageBox("Invalid Epoch Value", "Error");
    MaskEdit2->setFocus();
    return;
  }
  // Read only once the epochs pass; the five-digit mask caps it at 99999.
  StepCalcThreshold = FieldNumber(MaskEdit1);
  if (StepCalcThreshold < 1) {
    MessageBox("Invalid Threshold", "Error");
    MaskEdit1->setFocus();
    return;
  }
  setModalResult(mrOk);
}

void TStepCalc::Button2Click() {
  DownloadAbort = 1;
  setModalResult(mrCancel);
}

void TStepCalc::reject() { Button2Click(); }

}  // namespace lt
