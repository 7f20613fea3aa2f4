// The password dialog, the logging-level dialogs, the step calculation and the exception box.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "app/app_fixture.h"
#include "app/windows/exception_box.h"
#include "app/windows/logging_level_dialogs.h"
#include "app/windows/status_bar.h"
#include "app/windows/step_calc_dialog.h"
#include "app/windows/unlock_dialog.h"
#include "link/windows/download_progress.h"
#include "link/windows/init_form.h"
#include "platform/local_settings.h"
#include "recordings/app_services.h"
#include "recordings/logger.h"

namespace lt {
namespace {

// Fixture for the password dialog opened from the main window's unlock button. Several tests also
// check the log and the chart-window service, which the base fixture provides.
class UnlockTest : public test::AppTest {
protected:
  // Opens the dialog from the main window and tries each code in turn; the dialog is left
  // by Cancel unless a code closed it.
  int TryCodes(const std::vector<std::string>& codes, const std::vector<std::string>& messages = {}) {
    // The script runs when the TUnlock dialog is shown modally. Its return value becomes the
    // dialog's result, so the captured codes decide how the dialog ends.
    ui_.expectModal("TUnlock", [codes](QDialog& shown) {
      auto& w = static_cast<TUnlock&>(shown);
      for (const std::string& code : codes) {
        w.Edit1->setText(QString::fromStdString(code));
        w.Button1->click();
        // Any result other than mrNone means the code just entered closed the dialog. Later codes
        // are then not tried.
        if (w.result() != mrNone) return w.result();
      }
      // Button2 ends the dialog with mrCancel. This is how a code that leaves the dialog open is
      // told apart from one that closes it with mrOk.
      w.Button2->click();
      return w.result();
    });
    // Each message must be queued in the order the wrong codes raise it. One "Wrong Password" is
    // expected per refused code.
    for (const std::string& text : messages) ui_.expectMessage(text);
    main_.ToolButton8Click();
    // Reads the result from the dialog's shared instance, because the dialog itself lives outside
    // the script.
    return Unlock().result();
  }
};

// HARBORFOX and QUILT each reveal one command but do not close the dialog, so TryCodes ends by
// Cancel. Neither code raises a message or counts as unlocking hidden types.
TEST_F(UnlockTest, TheFeedbackAndImportCodesRevealTheirCommandAndLeaveTheDialogOpen) {
  EXPECT_EQ(TryCodes({"HARBORFOX"}), mrCancel);
  EXPECT_TRUE(main_.Button9->isVisible());
  EXPECT_FALSE(main_.Import1->isVisible());
  EXPECT_EQ(TryCodes({"QUILT"}), mrCancel);
  EXPECT_TRUE(main_.Import1->isVisible());
  EXPECT_EQ(HiddenTypesUnlocked, 0);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(UnlockTest, AWrongOrLowerCaseCodeIsRefused) {
  // The match is exact and case-sensitive. "quilt" fails though "QUILT" works, "VOJX" fails though
  // "VOJ" works, and an empty entry fails too.
  EXPECT_EQ(TryCodes({"quilt", "", "VOJX"}, {"Wrong Password", "Wrong Password", "Wrong Password"}), mrCancel);
  EXPECT_EQ(ui_.messages[0].caption, "Error");
  EXPECT_FALSE(main_.Import1->isVisible());
  EXPECT_EQ(HiddenTypesUnlocked, 0);
}

// The test sets up state that only the developer code should change. An open chart window is
// simulated, a non-empty recording is made so the rebuild raises no warning, and the status bar
// and diagnostics box start hidden and disabled.
TEST_F(UnlockTest, TheDeveloperCodeRevealsTheDeveloperCommandsAndHiddenChannels) {
  GraphsShown = 1;
  MakeRecording({{"ZCM", 8, {1}}});
  main_.StatusBar1->hide();
  InitForm().CkBxDiag->setEnabled(false);
  EXPECT_EQ(TryCodes({"VOJ"}), mrOk);
  EXPECT_EQ(HiddenTypesUnlocked, 1);
  EXPECT_TRUE(InitForm().CkBxDiag->isEnabled());
  // The unlock button is disabled once the developer code has been accepted.
  EXPECT_FALSE(main_.ToolButton8->isEnabled());
  EXPECT_TRUE(main_.downloadTest1->isVisible() && main_.downloadTest1->isEnabled());
  EXPECT_TRUE(main_.LoadTestData1->isVisible() && main_.LoadTestData1->isEnabled());
  EXPECT_TRUE(main_.Import1->isVisible());
  EXPECT_TRUE(main_.StatusBar1->isVisibleTo(&main_));
  EXPECT_EQ(services_.graphsShown, 1);  // the open chart window is rebuilt
}

// A stored DeveloperCode setting replaces the built-in code, so "VOJ" is refused. "OPENSESAMEX" is
// cut to "OPENSESAME" by the edit's maximum length of 10, and only its first nine characters
// "OPENSESAM" are compared.
TEST_F(UnlockTest, TheCodesComeFromTheLocalSettingsAndOnlyNineCharactersCount) {
  // Written by hand as the README shows, with tools/hash-code's hash of "OPENSESAM".
  test::WriteFileBytes(LocalSettingsFile(kLocalSettingsFileName),
                       "[Unlock]\nDeveloperCode=pbkdf2-sha256$20000$92a23efe6b83d80d8617cdf870b756fb$"
                       "48692d3b0a9f84b4a0c7ebe0da88b6cdf21fabdb4df97d800882c05bb4f3e769\n");
  EXPECT_EQ(TryCodes({"VOJ", "OPENSESAMEX"}, {"Wrong Password"}), mrOk);
  EXPECT_EQ(Unlock().Edit1->maxLength(), 10);
  EXPECT_EQ(Unlock().Edit1->echoMode(), QLineEdit::Password);
  EXPECT_EQ(services_.graphsShown, 0);  // no chart window was open
}

// The setting is present but rejected for its iteration count, which lies outside 10000 to
// 1000000. It still replaces the built-in code, so neither the right code nor "VOJ" unlocks
// anything.
TEST_F(UnlockTest, AHashOfTooFewIterationsMatchesNothingAndTheLogSaysWhy) {
  // The right code, hashed with 9,999 iterations.
  SetLocalSetting(kDeveloperCodeKey,
                  "pbkdf2-sha256$9999$00112233445566778899aabbccddeeff$"
                  "9732de393eb06fb90d68b0a42a928437e6e87da539fd02c7ec67e15d932422c5");
  EXPECT_EQ(TryCodes({"OPENSESAM", "VOJ"}, {"Wrong Password", "Wrong Password"}), mrCancel);
  EXPECT_EQ(HiddenTypesUnlocked, 0);
  EXPECT_NE(Log().find("Level 1: Unlock/DeveloperCode holds a code hash of 9999 iterations, outside 10000 to "
                       "1000000, and is ignored (tools/hash-code makes one)"),
            std::string::npos)
      << Log();
}

// A plain-text import code is refused along with the built-in "QUILT". The log names the setting
// but must not contain its value.
TEST_F(UnlockTest, ASettingThatHoldsACodeInsteadOfItsHashMatchesNothing) {
  SetLocalSetting(kImportCodeKey, "PLAINCODE");
  EXPECT_EQ(TryCodes({"PLAINCODE", "QUILT"}, {"Wrong Password", "Wrong Password"}), mrCancel);
  EXPECT_FALSE(main_.Import1->isVisible());
  const std::string log = Log();
  EXPECT_NE(log.find("Unlock/ImportCode holds no code hash and is ignored"), std::string::npos) << log;
  EXPECT_EQ(log.find("PLAINCODE"), std::string::npos);
}

// The spin box starts at the log's current level and is limited to 1 to 5. Cancel (sButton2)
// discards the edited value; OK (sButton1) applies it and logs the change.
TEST_F(UnlockTest, TheLoggingLevelDialogStartsAtTheLogsLevel) {
  DebugLog.SetLevel(4);
  ui_.expectModal("TlogForm", [](QDialog& shown) {
    auto& w = static_cast<TlogForm&>(shown);
    EXPECT_EQ(w.sSpinEdit1->value(), 4);
    EXPECT_EQ(w.sSpinEdit1->minimum(), 1);
    EXPECT_EQ(w.sSpinEdit1->maximum(), 5);
    w.sSpinEdit1->setValue(2);
    w.sButton2->click();
    return w.result();
  });
  main_.DebugLevel1Click();
  EXPECT_EQ(DebugLog.Level(), 4);

  ui_.expectModal("TlogForm", [](QDialog& shown) {
    auto& w = static_cast<TlogForm&>(shown);
    w.sSpinEdit1->setValue(5);
    w.sButton1->click();
    return w.result();
  });
  main_.DebugLevel1Click();
  EXPECT_EQ(DebugLog.Level(), 5);
  EXPECT_NE(Log().find("Level 1: Debug Level Changed to: 5"), std::string::npos);
}

// Epochs must be 1 to 60 and the threshold at least 1, and an empty field fails. A refused entry
// keeps the dialog open with mrNone.
TEST(StepCalculation, EpochsAndThresholdAreChecked) {
  struct Case {
    const char* epochs;
    const char* threshold;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"0", "100", "Invalid Epoch Value"}, {"61", "100", "Invalid Epoch Value"}, {"", "100", "Invalid Epoch Value"},
      {"60", "0", "Invalid Threshold"},    {"1", "", "Invalid Threshold"},       {"60", "99999", nullptr},
      {"1", "1", nullptr},
  };
  for (const Case& c : cases) {
    // A fresh scripted UI for each case keeps every case's message list separate.
    test::ScriptedUi ui;
    if (c.message) ui.expectMessage(c.message);
    TStepCalc dialog;
    DownloadAbort = 1;
    dialog.MaskEdit2->setText(c.epochs);
    dialog.MaskEdit1->setText(c.threshold);
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), c.message ? mrNone : mrOk) << c.epochs << " " << c.threshold;
    EXPECT_EQ(DownloadAbort, 0);
    if (c.message) {
      EXPECT_EQ(ui.messages[0].caption, "Error");
    }
  }
  // These are the values of the last accepted case, {"1","1"}.
  EXPECT_EQ(StepCalcEpochs, 1);
  EXPECT_EQ(StepCalcThreshold, 1);

  TStepCalc dialog;
  dialog.Button2->click();
  EXPECT_EQ(dialog.result(), mrCancel);
  // Cancel leaves DownloadAbort set, and the next line clears it so the shared global does not
  // leak into other tests.
  EXPECT_EQ(DownloadAbort, 1);
  DownloadAbort = 0;
}

// An std::exception shows its what() text. A non-standard exception (the int 42) shows an empty
// message, and bad_alloc gets a fixed out-of-memory text; all three are shown as errors.
TEST(ExceptionBox, ShowsTheMessageOfWhatEscapedACommand) {
  test::ScriptedUi ui;
  ui.expectMessage("List index out of bounds (3)")
      .expectMessage("")
      .expectMessage("There is not enough memory for this command; it was stopped.");
  ShowException(std::make_exception_ptr(std::out_of_range("List index out of bounds (3)")));
  ShowException(std::make_exception_ptr(42));
  ShowException(std::make_exception_ptr(std::bad_alloc()));
  for (const MessageRequest& shown : ui.messages) EXPECT_EQ(shown.kind, MessageKind::Error);
}

// Showing charts for an empty recording raises one warning. Once a recording exists, a second call
// raises nothing.
TEST_F(UnlockTest, AnEmptyRecordingHasNoCharts) {
  ui_.expectMessage("Zidiravez is empty");
  MainAppServices().ShowGraphs();
  MakeRecording({{"ZCM", 8, {1}}});
  MainAppServices().ShowGraphs();
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Warning);
}

}  // namespace
}  // namespace lt
