#pragma once
// "Initialization Complete": after a recorder was prepared, finish or prepare another one.
// DialogContinue is 1 only after "Initialize another Unit"; it is 0 from the moment the
// window is shown, so closing it any other way finishes.

#include "link/windows/connection_prompts.h"

namespace lt {

class TInitComplete : public PromptForm {
  Q_OBJECT
public:
  explicit TInitComplete(QWidget* parent = nullptr);
  void FormShow() override;
  void FinishBtnClick();
  void AnotherBtnClick();

  QLabel* Label1;
  QPushButton* FinishBtn;
  QPushButton* AnotherBtn;
};

inline TInitComplete& InitComplete() { return GlobalForm<TInitComplete>::instance(); }

}  // namespace lt
