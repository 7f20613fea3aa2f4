/*
 * Tests the download progress window Tactdwnld and the free functions that drive it.
 * DownloadProgressBegin sets the caption and the second label, resets the count label to "0000"
 * and the bar to 0, stores the status threshold in StatusLevel, clears the global DownloadAbort
 * and shows the window non-modally. DownloadProgressStatus shows a message only when its level is
 * below that threshold, but pumps events on every call. DownloadProgressSetPosition writes the
 * count and the bar's maximum. Button1 only raises DownloadAbort, and of the calls made here only
 * Close hides the window.
 */
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "link/windows/download_progress.h"
#include "support/fake_time.h"

namespace lt {
namespace {

TEST(DownloadProgress, BeginSetsTheTextsShowsTheWindowAndClearsAbort) {
  Tactdwnld window;
  EXPECT_EQ(window.objectName(), "Tactdwnld");
  EXPECT_EQ(window.windowTitle(), "Zidiravez Download");
  EXPECT_EQ(window.Button1->text(), "&Abort");
  EXPECT_EQ(window.GroupBox1->title(), "Current Operation");
  EXPECT_EQ(window.CurrOperation->text(), "Attempting to Connect");
  EXPECT_EQ(window.Label2->text(), "Records Transferred");
  // The position is set before Begin so the checks after Begin prove that it resets the label and
  // the bar.
  DownloadProgressSetPosition(window, 7, 10);

  // Abort works even with no transfer running and sets DownloadAbort to 1; Begin then clears it.
  window.Button1->click();  // before any transfer
  EXPECT_EQ(DownloadAbort, 1);
  DownloadProgressBegin(window, "Downloading Unit", "Records Downloaded", 1);
  EXPECT_EQ(DownloadAbort, 0);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(window.windowTitle(), "Downloading Unit");
  EXPECT_EQ(window.Label2->text(), "Records Downloaded");
  EXPECT_EQ(window.Label3->text(), "0000");
  EXPECT_EQ(window.ProgressBar1->value(), 0);
  EXPECT_EQ(window.StatusLevel, 1);
  window.Close();
  EXPECT_FALSE(window.isVisible());
}

TEST(DownloadProgress, StatusBelowTheThresholdIsShownAndEveryStatusPumps) {
  // The fake pump counts each event pump that the status calls make.
  test::FakePump pump;
  Tactdwnld window;
  DownloadProgressBegin(window, "Initializing Unit", "", 1);
  // With threshold 1, level 0 is shown; levels 1 and 3 are not, so the label keeps "Reading
  // Header". All three calls pump, hence 3.
  DownloadProgressStatus(window, "Reading Header", 0);
  EXPECT_EQ(window.CurrOperation->text(), "Reading Header");
  DownloadProgressStatus(window, "Send Ack", 1);
  DownloadProgressStatus(window, "Packet: 01", 3);
  EXPECT_EQ(window.CurrOperation->text(), "Reading Header");
  EXPECT_EQ(pump.pumps, 3u);
  window.Close();
}

TEST(DownloadProgress, PositionShowsTheCountAndMovesTheBar) {
  Tactdwnld window;
  // The count is shown as a plain number ("12"), not zero-padded like the "0000" that Begin
  // writes.
  DownloadProgressSetPosition(window, 12, 4097);
  EXPECT_EQ(window.Label3->text(), "12");
  EXPECT_EQ(window.ProgressBar1->maximum(), 4097);
  EXPECT_EQ(window.ProgressBar1->value(), 12);
}

TEST(DownloadProgress, OnlyTheOperationEndsTheWindow) {
  Tactdwnld window;
  DownloadProgressBegin(window, "Downloading Unit", "Records Downloaded", 1);
  // Neither Esc nor Abort hides the window; only Close ends it.
  window.reject();  // Esc
  EXPECT_TRUE(window.isVisible());
  window.Button1->click();
  EXPECT_EQ(DownloadAbort, 1);
  EXPECT_TRUE(window.isVisible());
  window.Close();
  // DownloadAbort is global and the click left it at 1, so it is reset for later tests.
  DownloadAbort = 0;
}

TEST(DownloadProgress, TheSharedWindowIsMadeOnce) {
  Tactdwnld& first = ProgressWindow();
  // ProgressWindow returns the object that actdwnld points to, and a second call gives the same
  // address.
  EXPECT_EQ(&first, actdwnld);
  EXPECT_EQ(&ProgressWindow(), &first);
}

}  // namespace
}  // namespace lt
