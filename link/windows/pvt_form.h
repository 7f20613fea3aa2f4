#pragma once
// "PVT Form": the study and reaction-test settings in PvtSettings. OK stores what was
// entered, then refuses to close until the subject ID, both initials and the study are
// filled; Cancel leaves PvtSettings as it was.

#include "link/windows/connection_prompts.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace lt {

class TPVTForm : public PromptForm {
  Q_OBJECT
public:
  explicit TPVTForm(QWidget* parent = nullptr);
  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();

  QLineEdit* Edit1;  // study
  QLineEdit* Edit2;  // experimenter's initials
  QLineEdit* Edit5;  // subject initials
  QLineEdit* Edit6;  // subject ID number, four positions, '_' where unfilled
  QSpinBox* SpinEdit1;  // ISI minimum
  QSpinBox* SpinEdit2;  // ISI maximum
  QComboBox* ComboBox1;  // trial length in minutes
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// The checks an initialisation with the reaction test makes before it goes on: the text of
// the first failing one, or nullptr when all are filled.
const char* MissingPvtEntry();

inline TPVTForm& PVTForm() { return GlobalForm<TPVTForm>::instance(); }

}  // namespace lt
