#pragma once
// "RestVault Sleep Goal": the chart window's choice of the sleep goal for the
// reservoir channel. Calculate keeps DialogContinue as the opener set it and closes
// with the goal in `goal`; Exit, Esc and the close button set DialogContinue to 0.

#include "platform/form.h"

class QComboBox;
class QPushButton;

namespace lt {

class TSGform : public Form {
  Q_OBJECT
public:
  explicit TSGform(QWidget* parent = nullptr);

  QComboBox* sleepGoal;
  QPushButton* CalculateBtn;
  QPushButton* ExitBtn;

  float goal;  // hours, read by the opener after the window closed

  void CalculateClick();
  void ExitClick();

public slots:
  void reject() override;
};

}  // namespace lt
