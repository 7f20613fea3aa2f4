/*
 * Maps the shared PvtSettings record to the window and back. FormShow loads every field.
 * OKBtnClick stores all of them first and validates with MissingPvtEntry only afterwards, so a
 * refused OK still leaves the edits in PvtSettings. Initials are upper-cased, and the trial length
 * is stored as a code rather than as minutes.
 */
#include "link/windows/pvt_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "link/windows/prompt_controls.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/windows/form_rows.h"

namespace lt {

namespace {

// Trial-length codes (tens of seconds) of the combo's items "1", "2", "3", "5", "10" minutes.
constexpr std::uint8_t kTrialLengthCodes[] = {6, 12, 18, 30, 60};

}  // namespace

TPVTForm::TPVTForm(QWidget* parent) : PromptForm("TPVTForm", parent) {
  setWindowTitle(QStringLiteral("PVT Form"));
  auto* grid = new QGridLayout(this);
  Edit1 = AddEditRow(grid, 0, "Study:", "Edit1", 8);
  Edit2 = AddEditRow(grid, 1, "Experimenter's Initials:", "Edit2", 3);
  Edit5 = AddEditRow(grid, 2, "Subject  Initials:", "Edit5", 3);
  Edit6 = AddEditRow(grid, 3, "Subject ID Number:", "Edit6", 4);
  // Mask "9999;_": four optional digit positions, each shown as '_' until it is filled.
  Edit6->setInputMask(QStringLiteral("9999;_"));
  // Minimum 1 to 3 s and maximum 4 to 12 s, so the minimum can never exceed the maximum.
  SpinEdit1 = AddSpinRow(grid, 4, "ISI MI&NIMUM (s):", "SpinEdit1", 1, 3);
  SpinEdit2 = AddSpinRow(grid, 5, "ISI MA&XIMUM (s):", "SpinEdit2", 4, 12);
  grid->addWidget(new QLabel(QStringLiteral("Trial Length Minutes")), 6, 0);
  ComboBox1 = NamedComboBox(this, "ComboBox1", {"1", "2", "3", "5", "10"});
  grid->addWidget(ComboBox1, 6, 1);
  OKBtn = NamedButton(this, "OKBtn", "&OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "&Cancel");
  grid->addLayout(ButtonRow({OKBtn, CancelBtn}), 7, 0, 1, 2);
  connect(OKBtn, &QPushButton::clicked, this, &TPVTForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TPVTForm::CancelBtnClick);
}

void TPVTForm::FormShow() {
  const PvtSettingsRecord& pvt = PvtSettings;
  Edit1->setText(FromStoredText(FieldText(pvt.StudyName)));
  Edit2->setText(FromStoredText(FieldText(pvt.ExperimenterInitials)));
  Edit5->setText(FromStoredText(FieldText(pvt.SubjectInitials)));
  Edit6->setText(FromStoredText(FieldText(pvt.SubjectIdNumber)));
  // QSpinBox clamps a stored value outside its range; for example, a MinInterval of 0 shows as 1,
  // and OK would then store 1.
  SpinEdit1->setValue(pvt.MinInterval);
  SpinEdit2->setValue(pvt.MaxInterval);
  // A stored code that matches no item leaves index 0, which shows "1"; for example, code 18
  // selects index 2, which is "3".
  int index = 0;
  for (int i = 0; i < static_cast<int>(std::size(kTrialLengthCodes)); ++i)
    if (kTrialLengthCodes[i] == pvt.TrialLengthCode) index = i;
  ComboBox1->setCurrentIndex(index);
}

void TPVTForm::OKBtnClick() {
  PvtSettingsRecord& pvt = PvtSettings;
  // Hand and Task are fixed to 'R' and 'V' on every OK; the window offers no choice for them.
  pvt.Hand = 'R';
  pvt.Task = 'V';
  CopyFixedText(pvt.StudyName, ToStoredText(Edit1->text()));
  CopyFixedText(pvt.ExperimenterInitials, ToStoredText(Edit2->text().toUpper()));
  CopyFixedText(pvt.SubjectInitials, ToStoredText(Edit5->text().toUpper()));
  const int index = ComboBox1->currentIndex();
  // Index 2 gives code 18, which is three minutes; no selection (-1) falls back to 6, which is one
  // minute.
  pvt.TrialLengthCode =
      index >= 0 && index < static_cast<int>(std::size(kTrialLengthCodes)) ? kTrialLengthCodes[index] : 6;
  // The ID keeps its unfilled positions, so an empty entry is told by its leading '_'.
  CopyFixedText(pvt.SubjectIdNumber, ToStoredText(Edit6->displayText()));
  // The spin ranges keep both values within 1 to 12, so the narrowing cast loses nothing.
  pvt.MinInterval = static_cast<std::uint8_t>(SpinEdit1->value());
  pvt.MaxInterval = static_cast<std::uint8_t>(SpinEdit2->value());
  // Every field has already been written at this point; a missing entry only keeps the window
  // open.
  if (const char* missing = MissingPvtEntry()) {
    MessageDlg(missing, MessageKind::Warning);
    return;
  }
  setModalResult(mrOk);
}

void TPVTForm::CancelBtnClick() { setModalResult(mrCancel); }

// Reads PvtSettings, not the window, checking subject ID, subject initials, experimenter's
// initials and study in that order by their first character, and reports only the first one that
// fails.
const char* MissingPvtEntry() {
  const PvtSettingsRecord& pvt = PvtSettings;
  if (pvt.SubjectIdNumber[0] == '_') return "Please enter the Subject ID.";
  if (pvt.SubjectInitials[0] == '\0') return "Please enter the Subject's initials.";
  if (pvt.ExperimenterInitials[0] == '\0') return "Please enter the Experimenter's initials.";
  if (pvt.StudyName[0] == '\0') return "Please enter the Study.";
  return nullptr;
}

}  // namespace lt
