/*
 * Tests for the connection prompt windows: the modal instruction, retry/abort and init-warning
 * dialogs, the non-modal auto-connect window, two notice windows and the IrDA test form. Answer
 * registers a script with test::ScriptedUi under the form's objectName, then calls ShowModal;
 * while the form is modal the script clicks the given button or rejects, and the form's modal
 * result comes back as Answer's value. The tests check the code each button leaves in the form's
 * Result field (or in the InitWarningAccepted flag), and that Esc after an earlier accept replaces
 * that accept with the cancel-like code. They also check that showing a form puts its labels back
 * to their default visibility.
 */
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "link/windows/connection_prompts.h"
#include "link/windows/init_warning_form.h"
#include "link/windows/irda_test_form.h"
#include "link/windows/notice_windows.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

// Shows form modally with a script that presses button (or, with nullptr, Esc).
template <class F>
int Answer(F& form, QPushButton* button) {
  // The expectation must be registered before ShowModal so the script is waiting when the form
  // opens; ui is local, so the expectation lasts only for this one call.
  test::ScriptedUi ui;
  // The button pointer is captured by value; with nullptr the script calls reject, the path Esc
  // takes, so tests can see what a dismissed form leaves behind.
  ui.expectModal(form.objectName().toStdString(), [button](QDialog& shown) {
    if (button) button->click();
    else shown.reject();
    return shown.result();
  });
  // ShowModal's return value is what tests compare with mrOk or mrAbort.
  return form.ShowModal();
}

TEST(ConnectionPrompts, HostModeInstruction) {
  THostModeML& form = HostModeML();
  EXPECT_EQ(form.windowTitle(), "Prepare Watch for Comminication");
  // FrenchLabel is made visible first, so the check below proves that showing the form hides it
  // again and leaves EnglishLabel as the only text.
  form.FrenchLabel->show();
  EXPECT_EQ(Answer(form, form.OKBtn), mrOk);
  EXPECT_EQ(form.Result, THostModeML::kOk);
  EXPECT_FALSE(form.FrenchLabel->isVisibleTo(&form));
  EXPECT_TRUE(form.EnglishLabel->isVisibleTo(&form));
  // QString::contains is case-sensitive by default, so the mixed-case "hOSt" must appear exactly
  // as written.
  EXPECT_TRUE(form.EnglishLabel->text().contains("hOSt"));
  Answer(form, form.CancelBtn);
  EXPECT_EQ(form.Result, THostModeML::kCancel);
  Answer(form, form.OKBtn);
  // The OK just before set kOk; Esc must overwrite it with kCancel, so a Result from an earlier
  // showing never survives a dismissal.
  Answer(form, nullptr);  // Esc after an earlier OK
  EXPECT_EQ(form.Result, THostModeML::kCancel);
}

TEST(ConnectionPrompts, MicroInstruction) {
  TAutoMicro& form = AutoMicro();
  EXPECT_EQ(form.windowTitle(), "Prepare Watch For Communication");
  // CustomerLabel is shown beforehand so the checks after Answer prove that showing hides it along
  // with FrenchLabel.
  form.CustomerLabel->show();
  Answer(form, form.OKBtn);
  EXPECT_EQ(form.Result, TAutoMicro::kOk);
  EXPECT_FALSE(form.FrenchLabel->isVisibleTo(&form));
  EXPECT_FALSE(form.CustomerLabel->isVisibleTo(&form));
  EXPECT_TRUE(form.EnglishLabel->text().contains("HSt"));
  // The Abort button ends the modal loop with mrAbort as well as setting kAbort.
  EXPECT_EQ(Answer(form, form.AbortBtn), mrAbort);
  EXPECT_EQ(form.Result, TAutoMicro::kAbort);
  Answer(form, form.OKBtn);
  Answer(form, nullptr);
  EXPECT_EQ(form.Result, TAutoMicro::kAbort);
}

TEST(ConnectionPrompts, RetryAbort) {
  TRetryAbort& form = RetryAbort();
  EXPECT_EQ(form.windowTitle(), "Connection Failed");
  // The expected text holds a space and a literal carriage return and line feed, and it is
  // compared exactly.
  EXPECT_EQ(form.Label1->text(), "Connection Failed... Do you wish to retry \r\nconnection or Abort?");
  Answer(form, form.RetryBtn);
  EXPECT_EQ(form.Result, TRetryAbort::kRetry);
  Answer(form, form.AbortBtn);
  EXPECT_EQ(form.Result, TRetryAbort::kAbort);
  Answer(form, form.RetryBtn);
  Answer(form, nullptr);
  EXPECT_EQ(form.Result, TRetryAbort::kAbort);
}

TEST(ConnectionPrompts, InitWarning) {
  TInitWarningForm& form = InitWarningForm();
  EXPECT_EQ(form.windowTitle(), "Warning");
  Answer(form, form.ContinueBtn);
  // This form reports through the global InitWarningAccepted: Continue sets it to 1, Cancel to 0,
  // and Esc after a Continue also leaves 0.
  EXPECT_EQ(InitWarningAccepted, 1);
  Answer(form, form.CancelBtn);
  EXPECT_EQ(InitWarningAccepted, 0);
  Answer(form, form.ContinueBtn);
  Answer(form, nullptr);
  EXPECT_EQ(InitWarningAccepted, 0);
}

// Cancel only sets Result to kCancelled and stops Timer1; the window stays visible until the
// caller calls Close. Esc and the title bar close button also leave it on screen.
TEST(ConnectionPrompts, AutoConnectCancelOnlyAsksTheLoopToStop) {
  TAutoConnect& form = AutoConnect();
  EXPECT_EQ(form.windowTitle(), "Auto Connect");
  EXPECT_EQ(form.Label1->text(), "Attempting to Connect");
  // The bar's range is 0 to 30.
  EXPECT_EQ(form.ProgressBar1->maximum(), 30);
  form.Show();
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.isModal());
  form.ProgressBar1->setValue(5);
  // The timer is started by the test so the Cancel click below can be seen stopping it.
  form.Timer1->start(1000);

  form.CancelBtn->click();
  EXPECT_EQ(form.Result, TAutoConnect::kCancelled);
  EXPECT_FALSE(form.Timer1->isActive());
  EXPECT_TRUE(form.isVisible());

  // Show clears Result, Counter and the bar, so one cancelled attempt does not carry into the
  // next.
  form.Show();  // a new use starts afresh
  EXPECT_EQ(form.Result, 0);
  EXPECT_EQ(form.Counter, 0);
  EXPECT_EQ(form.ProgressBar1->value(), 0);
  form.reject();  // Esc
  EXPECT_EQ(form.Result, TAutoConnect::kCancelled);
  EXPECT_TRUE(form.isVisible());
  form.Show();
  form.close();  // title bar
  EXPECT_EQ(form.Result, TAutoConnect::kCancelled);
  EXPECT_TRUE(form.isVisible());
  // Close is the only call here that hides the window.
  form.Close();
  EXPECT_FALSE(form.isVisible());
}

TEST(ConnectionPrompts, NoticesStayUntilTheirWorkEnds) {
  struct Case {
    NoticeForm& form;
    const char* name;
    const char* caption;
    const char* text;
  };
  // Each case holds a reference, so the shared form that each accessor returns is checked in
  // place.
  const Case cases[] = {
      {processing(), "Tprocessing", "Please Wait", "Processing Data..."},
      {FTPInProgress(), "TFTPInProgress", "Lumatrack FTP", "File transfer in progress"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.form.objectName(), c.name);
    EXPECT_EQ(c.form.windowTitle(), c.caption);
    EXPECT_EQ(c.form.Label1->text(), c.text);
    c.form.show();
    // reject, the Esc path, must not hide a notice; hide below puts it away so the next case
    // starts hidden.
    c.form.reject();
    EXPECT_TRUE(c.form.isVisible()) << c.name;
    c.form.hide();
  }
}

// Showing the form empties Memo1, whatever text it held, and Button1 hides the form.
TEST(ConnectionPrompts, IrdaTestFormEmptiesItsMemoWhenShown) {
  TIrDATestForm& form = IrDATestForm();
  EXPECT_EQ(form.windowTitle(), "IrDA Test");
  form.Memo1->setPlainText("earlier");
  form.show();
  EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
  form.Button1->click();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace lt
