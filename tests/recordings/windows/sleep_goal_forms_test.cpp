/*
 * Tests two sleep goal dialogs: TSGform, which picks only a goal, and TSleepGoalForm, which also
 * takes a subject ID. Both offer seven half-hour goals from 7:00 to 10:00 with 8:00 preselected,
 * and index i becomes a goal of 7 + 0.5·i hours. Confirming with nothing selected shows an 'Entry
 * Required' error and keeps the dialog open. Exit or the window's close gives mrCancel and sets
 * the global DialogContinue to 0, while a confirmed goal leaves it at 1.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "recordings/byte_fields.h"
#include "recordings/dialog_continue.h"
#include "recordings/windows/sg_form.h"
#include "recordings/windows/sleep_goal_form.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

// Collects the text of every QLabel under the form, in findChildren order, to check the static
// captions.
QStringList LabelTexts(const QWidget& form) {
  QStringList texts;
  for (const QLabel* label : form.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

TEST(TSGform, OffersHalfHoursFromSevenToTenWithEightChosen) {
  TSGform form;
  EXPECT_EQ(form.windowTitle(), "RestVault Sleep Goal");
  EXPECT_EQ(LabelTexts(form), QStringList{"Sleep Goal"});
  EXPECT_EQ(form.CalculateBtn->text(), "Calculate");
  EXPECT_EQ(form.ExitBtn->text(), "Exit");
  ASSERT_EQ(form.sleepGoal->count(), 7);
  EXPECT_EQ(form.sleepGoal->itemText(0), "7:00");
  EXPECT_EQ(form.sleepGoal->itemText(6), "10:00");
  // Index 2 is 8:00, the default goal.
  EXPECT_EQ(form.sleepGoal->currentIndex(), 2);
}

TEST(TSGform, CalculateStoresTheGoalAndCloses) {
  TSGform form;
  DialogContinue = 1;
  test::ScriptedUi script;
  script.expectModal("TSGform", [&form](QDialog& shown) {
    // Index 5 is 9:30, stored as 9.5.
    form.sleepGoal->setCurrentIndex(5);
    form.CalculateBtn->click();
    return shown.result();
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  // 9.5 is exactly representable as a float, so an exact comparison holds.
  EXPECT_EQ(form.goal, 9.5f);
  EXPECT_EQ(DialogContinue, 1);
}

TEST(TSGform, CalculateWithoutAChoiceAsksForOne) {
  TSGform form;
  test::ScriptedUi script;
  script.expectModal("TSGform", [&form](QDialog& shown) {
    // Index -1 clears the selection, the state in which Calculate must refuse.
    form.sleepGoal->setCurrentIndex(-1);
    form.CalculateBtn->click();
    EXPECT_EQ(shown.result(), mrNone);  // still open
    form.sleepGoal->setCurrentIndex(0);
    form.CalculateBtn->click();
    return shown.result();
  });
  script.expectMessage("Entry Required");
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(script.messages.at(0).caption, "Error");
  // The refused click stores nothing; the second click with index 0 gives 7.0.
  EXPECT_EQ(form.goal, 7.0f);
}

TEST(TSGform, ExitAndTheCloseButtonMeanCancel) {
  for (bool viaExit : {true, false}) {
    TSGform form;
    DialogContinue = 1;
    test::ScriptedUi script;
    script.expectModal("TSGform", [&form, viaExit](QDialog& shown) {
      form.sleepGoal->setCurrentIndex(6);
      if (viaExit)
        form.ExitBtn->click();
      else
        shown.reject();
      return shown.result();
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(DialogContinue, 0);
    // The form keeps its constructed goal of 8.0 even though index 6 was selected, so only a
    // confirmed choice is stored.
    EXPECT_EQ(form.goal, 8.0f);
  }
}

TEST(TSleepGoalForm, InitializeStoresIdAndGoal) {
  TSleepGoalForm form;
  EXPECT_EQ(form.windowTitle(), "Set ID and Sleep Goal");
  EXPECT_EQ(LabelTexts(form), (QStringList{"ID", "Sleep Goal"}));
  EXPECT_EQ(form.InitializeBtn->text(), "Initialize");
  EXPECT_EQ(form.ExitBtn->text(), "Exit");
  // sEdit1 accepts at most 31 characters.
  EXPECT_EQ(form.sEdit1->maxLength(), 31);
  EXPECT_EQ(form.sleepGoal->currentIndex(), 2);
  DialogContinue = 1;
  test::ScriptedUi script;
  script.expectModal("TSleepGoalForm", [&form](QDialog& shown) {
    form.sEdit1->setText("Subject 17");
    form.sleepGoal->setCurrentIndex(1);
    form.InitializeBtn->click();
    return shown.result();
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(FieldText(form.id), "Subject 17");
  // Index 1 is 7:30, so the goal is 7.5.
  EXPECT_EQ(form.goal, 7.5f);
  EXPECT_EQ(DialogContinue, 1);
}

TEST(TSleepGoalForm, WithoutAChoiceAsksForOneAndExitCancels) {
  TSleepGoalForm form;
  DialogContinue = 1;
  test::ScriptedUi script;
  script.expectModal("TSleepGoalForm", [&form](QDialog& shown) {
    form.sEdit1->setText("X");
    form.sleepGoal->setCurrentIndex(-1);
    form.InitializeBtn->click();
    EXPECT_EQ(shown.result(), mrNone);
    form.ExitBtn->click();
    return shown.result();
  });
  script.expectMessage("Entry Required");
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(DialogContinue, 0);
  // Exit stores no ID, so id stays empty even though 'X' was typed.
  EXPECT_EQ(FieldText(form.id), "");
}

TEST(TSleepGoalForm, TheCloseButtonMeansExit) {
  TSleepGoalForm form;
  DialogContinue = 1;
  // A window's close button ends in reject(), so calling it directly checks the same path without
  // a modal run.
  form.reject();
  EXPECT_EQ(form.modalResult(), mrCancel);
  EXPECT_EQ(DialogContinue, 0);
}

}  // namespace
}  // namespace lt
