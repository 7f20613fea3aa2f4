/*
 * Builds the "Adjust hour" window and leaves its outcome in HourAdjustValue. OK copies the spin
 * box value, while Cancel, Esc and the title bar's close all go through CancelBtnClick and leave
 * 0, so a caller can apply the value without asking how the window ended.
 */
#include "link/windows/hour_adjust_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "link/windows/prompt_controls.h"

namespace lt {

int HourAdjustValue = 0;

THourAdjust::THourAdjust(QWidget* parent) : Form("THourAdjust", parent) {
  setWindowTitle(QStringLiteral("Adjust hour"));
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  // The spin box keeps its value inside -24..24, so OK can never store anything outside that
  // range.
  SpinEdit1->setRange(-24, 24);
  // Set to 0 only here; nothing in this file resets it before a later showing.
  SpinEdit1->setValue(0);
  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* grid = new QGridLayout(this);
  grid->addWidget(NamedLabel(this, "Label1", "Hours to adjust"), 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addLayout(ButtonRow({OKBtn, CancelBtn}), 1, 0, 1, 2);
  connect(OKBtn, &QPushButton::clicked, this, &THourAdjust::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &THourAdjust::CancelBtnClick);
}

void THourAdjust::OKBtnClick() {
  HourAdjustValue = SpinEdit1->value();
  setModalResult(mrOk);
}

void THourAdjust::CancelBtnClick() {
  HourAdjustValue = 0;
  setModalResult(mrCancel);
}

// Routing reject through CancelBtnClick makes Esc and the title bar zero HourAdjustValue as well,
// rather than leave a value from an earlier OK.
void THourAdjust::reject() { CancelBtnClick(); }

}  // namespace lt
