#pragma once
// "Battery Life Table": the two limits the infrared initialisation enforces, kept in the
// settings record: the run hours after which it warns and the voltage below which it
// refuses a recorder.

#include "link/windows/connection_prompts.h"

class QSpinBox;

namespace lt {

class TBattLifeTable : public PromptForm {
  Q_OBJECT
public:
  explicit TBattLifeTable(QWidget* parent = nullptr);
  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();

  QSpinBox* SpinEdit1;  // warning run hours
  QSpinBox* SpinEdit2;  // refusal voltage, mV
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

inline TBattLifeTable& BattLifeTable() { return GlobalForm<TBattLifeTable>::instance(); }

}  // namespace lt
