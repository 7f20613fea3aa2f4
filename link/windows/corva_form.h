#pragma once
// "Enter Subject ID": a customer's four-digit subject number. OK accepts four filled-in
// digits (InitWarningAccepted := 1); Cancel (also Esc and the title bar) declines.

#include "link/windows/connection_prompts.h"

class QLineEdit;

namespace lt {

class Tcorvaform : public PromptForm {
  Q_OBJECT
public:
  explicit Tcorvaform(QWidget* parent = nullptr);
  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();

  QLabel* Label1;
  QLineEdit* MaskEdit1;  // '_' where unfilled
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // The four characters entered and a terminating zero.
  char SubjectNumber[5] = {};

public slots:
  void reject() override;
};

inline Tcorvaform& corvaform() { return GlobalForm<Tcorvaform>::instance(); }

}  // namespace lt
