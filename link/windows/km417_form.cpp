/*
 * Lays out the site, subject and visit fields in a group box. Each showing blanks the subject and
 * visit and writes the study's mode flags into the shared RecorderHeader. Only Cancel is connected
 * here; it clears InitWarningAccepted and ends with mrCancel, and OK has no handler.
 */
#include "link/windows/km417_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/windows/init_warning_form.h"
#include "link/windows/prompt_controls.h"
#include "recordings/recorder_header.h"
#include "recordings/windows/form_rows.h"

namespace lt {

TKM417Form::TKM417Form(QWidget* parent) : PromptForm("TKM417Form", parent) {
  setWindowTitle(QStringLiteral("KM417 Init Form"));
  GroupBox1 = new QGroupBox(QStringLiteral("Study Information"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* grid = new QGridLayout(GroupBox1);
  MaskEdit1 = AddEditRow(grid, 0, "Site ID", "MaskEdit1", 3);
  // The site ID starts as "1" padded with spaces to its three places.
  MaskEdit1->setText(QStringLiteral("1  "));
  MaskEdit2 = AddEditRow(grid, 1, "Subject ID", "MaskEdit2", 31);
  grid->addWidget(new QLabel(QStringLiteral("Visit Name")), 2, 0);
  ComboBox1 = NamedComboBox(GroupBox1, "ComboBox1", {"SA", "SB", "V1", "V2", "V3", "V4", "V5"});
  // FormShow sets the index to -1, so the combo shows this placeholder until a visit is chosen.
  ComboBox1->setPlaceholderText(QStringLiteral("Enter Visit"));
  grid->addWidget(ComboBox1, 2, 1);
  OKBtn = NamedButton(this, "OKBtn", "OK");
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addLayout(ButtonRow({OKBtn, CancelBtn}));
  connect(CancelBtn, &QPushButton::clicked, this, &TKM417Form::CancelBtnClick);
}

void TKM417Form::FormShow() {
  ComboBox1->setCurrentIndex(-1);
  MaskEdit2->setText(QString());
  // Assigns the whole ModeFlags value, so any bits the header held before are replaced, not
  // merged.
  RecorderHeader.ModeFlags = kStudyModeFlags;
}

void TKM417Form::CancelBtnClick() {
  InitWarningAccepted = 0;
  setModalResult(mrCancel);
}

}  // namespace lt
