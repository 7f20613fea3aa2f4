/*
 * Asks for a sleep goal from the shared half-hour list and leaves the hours in `goal`, which
 * starts at kDefaultSleepGoalHours, so an opener reading it after Exit finds the default.
 * Calculate needs a chosen item; it converts that item's index to hours and closes with mrOk. Exit
 * and every reject go through ExitClick, so DialogContinue is cleared on each way out other than
 * Calculate.
 */
#include "recordings/windows/sg_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "recordings/dialog_continue.h"
#include "recordings/sleep/sleep_goal.h"
#include "recordings/windows/form_rows.h"
#include "recordings/windows/sleep_goal_list.h"

namespace lt {

TSGform::TSGform(QWidget* parent) : Form("TSGform", parent), goal(kDefaultSleepGoalHours) {
  setWindowTitle(QStringLiteral("RestVault Sleep Goal"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Sleep Goal")), 0, 0);
  sleepGoal = new QComboBox;
  sleepGoal->setObjectName(QStringLiteral("sleepGoal"));
  FillSleepGoalList(sleepGoal);
  grid->addWidget(sleepGoal, 0, 1);
  CalculateBtn = MakeButton("Calculate", "CalculateBtn");
  ExitBtn = MakeButton("Exit", "ExitBtn");
  grid->addWidget(CalculateBtn, 1, 0);
  grid->addWidget(ExitBtn, 1, 1);
  connect(CalculateBtn, &QPushButton::clicked, this, &TSGform::CalculateClick);
  connect(ExitBtn, &QPushButton::clicked, this, &TSGform::ExitClick);
}

void TSGform::CalculateClick() {
  // An index of -1 means nothing is selected; since the list is filled with an item preselected,
  // this branch is reached only after the selection has been removed.
  if (sleepGoal->currentIndex() < 0) {
    MessageBox("Entry Required", "Error");
    sleepGoal->setFocus();
    return;
  }
  goal = SleepGoalOfItem(sleepGoal->currentIndex());
  setModalResult(mrOk);
}

void TSGform::ExitClick() {
  // Calls Form::reject and not reject: the override below calls ExitClick, so calling it here
  // would recurse without end.
  DialogContinue = 0;
  Form::reject();
}

// QDialog routes Esc and the window's close button through reject, so this override sends them
// down the Exit path and clears DialogContinue.
void TSGform::reject() {
  ExitClick();
}

}  // namespace lt
