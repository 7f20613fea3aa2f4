/*
 * Collects a free-text ID and a sleep goal for the opener. Initialize checks that a goal is
 * chosen, stores its hours in `goal`, copies the ID in its stored form into the 32-byte `id`, and
 * closes with mrOk. Exit and every reject go through ExitClick, which sets DialogContinue to 0 and
 * closes through Form::reject, leaving `id` and `goal` as they were.
 */
#include "recordings/windows/sleep_goal_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "recordings/byte_fields.h"
#include "recordings/dialog_continue.h"
#include "recordings/sleep/sleep_goal.h"
#include "recordings/windows/form_rows.h"
#include "recordings/windows/sleep_goal_list.h"

namespace lt {

TSleepGoalForm::TSleepGoalForm(QWidget* parent) : Form("TSleepGoalForm", parent), goal(kDefaultSleepGoalHours) {
  setWindowTitle(QStringLiteral("Set ID and Sleep Goal"));
  auto* grid = new QGridLayout(this);
  // The row is given 32 - 1 = 31, one less than the size of `id`, so a full entry still leaves a
  // byte of the array to spare.
  sEdit1 = AddEditRow(grid, 0, "ID", "sEdit1", int(sizeof id) - 1);
  grid->addWidget(new QLabel(QStringLiteral("Sleep Goal")), 1, 0);
  sleepGoal = new QComboBox;
  sleepGoal->setObjectName(QStringLiteral("sleepGoal"));
  FillSleepGoalList(sleepGoal);
  grid->addWidget(sleepGoal, 1, 1);
  InitializeBtn = MakeButton("Initialize", "InitializeBtn");
  ExitBtn = MakeButton("Exit", "ExitBtn");
  grid->addWidget(InitializeBtn, 2, 0);
  grid->addWidget(ExitBtn, 2, 1);
  connect(InitializeBtn, &QPushButton::clicked, this, &TSleepGoalForm::InitializeClick);
  connect(ExitBtn, &QPushButton::clicked, this, &TSleepGoalForm::ExitClick);
}

void TSleepGoalForm::InitializeClick() {
  if (sleepGoal->currentIndex() < 0) {
    MessageBox("Entry Required", "Error");
    sleepGoal->setFocus();
    return;
  }
  goal = SleepGoalOfItem(sleepGoal->currentIndex());
  // The copy is made only after the goal check passes, so a refused entry leaves the earlier `id`
  // in place; the text is converted by ToStoredText before it goes into the fixed array.
  CopyFixedText(id, ToStoredText(sEdit1->text()));
  setModalResult(mrOk);
}

void TSleepGoalForm::ExitClick() {
  // Run for the Exit button and for every reject; it clears DialogContinue, and the opener reads
  // that after the window closes.
  DialogContinue = 0;
  Form::reject();
}

// QDialog sends Esc and the close button through reject, so they take the Exit path; ExitClick
// calls Form::reject itself, which keeps this from recursing.
void TSleepGoalForm::reject() {
  ExitClick();
}

}  // namespace lt
