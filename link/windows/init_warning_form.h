#pragma once
// "Warning" before an initialisation: initialising erases whatever the recorder holds
// that has not been downloaded. Continue sets InitWarningAccepted to 1, Cancel to 0; it is
// 0 from the moment the window is shown, so closing it any other way declines.

#include <cstdint>

#include "link/windows/connection_prompts.h"

namespace lt {

extern std::uint8_t InitWarningAccepted;

class TInitWarningForm : public PromptForm {
  Q_OBJECT
public:
  explicit TInitWarningForm(QWidget* parent = nullptr);
  void FormShow() override;
  void ContinueBtnClick();
  void CancelBtnClick();

  QLabel* Label1;
  QPushButton* ContinueBtn;
  QPushButton* CancelBtn;
};

inline TInitWarningForm& InitWarningForm() { return GlobalForm<TInitWarningForm>::instance(); }

}  // namespace lt
