#pragma once
// "KM417 Init Form": a customer study's set-up (site, subject, visit). Showing it sets
// the study's fixed recording modes in RecorderHeader; its OK does nothing yet, its
// Cancel declines (InitWarningAccepted := 0). Nothing in the program opens it.

#include <cstdint>

#include "link/windows/connection_prompts.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace lt {

class TKM417Form : public PromptForm {
  Q_OBJECT
public:
  // Zero crossing, PIM, tagged records, user time edit, life measures by the firmware,
  // light sensor, case temperature and 12-hour display.
  static constexpr std::uint32_t kStudyModeFlags = 0x09130015;

  explicit TKM417Form(QWidget* parent = nullptr);
  void FormShow() override;
  void CancelBtnClick();

  QGroupBox* GroupBox1;
  QLineEdit* MaskEdit1;  // site ID
  QLineEdit* MaskEdit2;  // subject ID
  QComboBox* ComboBox1;  // visit name
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

inline TKM417Form& KM417Form() { return GlobalForm<TKM417Form>::instance(); }

}  // namespace lt
