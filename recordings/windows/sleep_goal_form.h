#pragma once
// "Set ID and Sleep Goal": the subject ID and sleep goal for the next infrared
// initialisation. Initialize keeps DialogContinue as the opener set it and closes with
// the ID in `id` and the goal in `goal`; Exit, Esc and the close button set
// DialogContinue to 0.

#include "platform/form.h"
#include "platform/global_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lt {

class TSleepGoalForm : public Form {
  Q_OBJECT
public:
  explicit TSleepGoalForm(QWidget* parent = nullptr);

  QLineEdit* sEdit1;
  QComboBox* sleepGoal;
  QPushButton* InitializeBtn;
  QPushButton* ExitBtn;

  char id[32] = {};  // read by the opener after the window closed
  float goal;        // hours

  void InitializeClick();
  void ExitClick();

public slots:
  void reject() override;
};

inline TSleepGoalForm& SleepGoalForm() { return GlobalForm<TSleepGoalForm>::instance(); }

}  // namespace lt
