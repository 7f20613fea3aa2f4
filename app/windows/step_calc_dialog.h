#pragma once
// "Step Calculation": how many epochs to sum and the step threshold.

#include <cstdint>

#include "platform/form.h"
#include "platform/global_form.h"

class QLineEdit;
class QPushButton;

namespace lt {

extern std::int32_t StepCalcEpochs;
extern std::int32_t StepCalcThreshold;

class TStepCalc : public Form {
  Q_OBJECT
public:
  explicit TStepCalc(QWidget* parent = nullptr);

  // OK: epochs 1..60 and a threshold of at least 1, else the window stays with its message.
  void Button1Click();
  // Cancel: DownloadAbort := 1.
  void Button2Click();

  QLineEdit* MaskEdit2;  // epochs, two digits
  QLineEdit* MaskEdit1;  // threshold, five digits
  QPushButton* Button1;
  QPushButton* Button2;

public slots:
  // Closed by Esc or the title bar: as Cancel.
  void reject() override;
};

inline TStepCalc& StepCalc() { return GlobalForm<TStepCalc>::instance(); }

}  // namespace lt
