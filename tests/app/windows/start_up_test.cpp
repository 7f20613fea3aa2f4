/*
 * Drives the main window through start-up and close. Directories and settings are written before
 * the about window appears and the log is started after it, a stored port is selected even when
 * missing, and files left by killed runs are removed. The fixture installs MainAppServices, fixes
 * the clock so log lines are predictable, and puts the shared globals back afterwards. On close,
 * an open chart window is closed before the shutdown entry is logged. The about window is checked
 * for its layout and for its two ways of closing.
 */
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/windows/about_window.h"
#include "app/windows/main_app_services.h"
#include "app/windows/main_window.h"
#include "link/serial/comm_ports.h"
#include "platform/local_settings.h"
#include "platform/process_list.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/version_info.h"
#include "support/fake_time.h"
#include "support/scoped_env.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

class StartUpTest : public ::testing::Test {
protected:
  // setAppServices returns the services it replaces; they are kept so the destructor can restore
  // them.
  StartUpTest() : previousServices_(setAppServices(&services_)) {
    clock_.setNow(LocalDateTime{2024, 3, 7, 9, 5, 1});
    ReadVersionInfo();
  }
  // Resets the global directory, settings, log and chart flag so that later tests begin from
  // defaults.
  ~StartUpTest() override {
    setAppServices(previousServices_);
    Directory = TDirectory{};
    AppSettings = AppSettingsRecord{};
    DebugLog = TLogger{};
    GraphsShown = 0;
  }

  std::string Log() { return test::ReadFileBytes(dir_.file("DebugLog.TXT")); }

  test::ScopedTempDir dir_;
  test::FakeClock clock_;
  test::ScriptedUi ui_;
  MainAppServices services_;
  AppServices* previousServices_;
};

TEST_F(StartUpTest, RunsTheStartUpStepsInOrder) {
  const std::string caption = VersionInfo.ProductName + VersionInfo.FileVersion;
  // Runs while the about window is shown modally. At that moment the settings and data-folder
  // files must already exist, but the log must not.
  ui_.expectModal("Tactsplash", [&](QDialog& shown) {
    auto& about = static_cast<Tactsplash&>(shown);
    // Directories and settings come before the about window; the log after it.
    EXPECT_TRUE(std::filesystem::exists(dir_.file(kSettingsFileName)));
    EXPECT_TRUE(std::filesystem::exists(dir_.file(kDataDirFileName)));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("DebugLog.TXT")));
    EXPECT_EQ(about.ProductName->text().toStdString(), VersionInfo.ProductName);
    EXPECT_EQ(about.FileVersion->text().toStdString(), "Version: " + VersionInfo.FileVersion);
    EXPECT_EQ(about.LegalCopyright->text().toStdString(), VersionInfo.LegalCopyright);
    return mrOk;
  });
  TLTMain window;
  window.FormShow();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(window.windowTitle().toStdString(), caption);
  EXPECT_EQ(caption, "Lumatrack" + VersionInfo.FileVersion);
  EXPECT_EQ(Directory.ProgramDirectory, dir_.path().string());
  // Without stored settings no serial port is selected (-1), and the log starts at level 2.
  EXPECT_EQ(SelectedCommPort, -1);
  EXPECT_EQ(DebugLog.Level(), 2);
  EXPECT_EQ(Log(), "Log Start:03/07/2024 09:05:01\n0000.000    Level 1: " + caption + "\n");

  // Advancing the clock by 2500 ms makes the shutdown entry's elapsed stamp 0002.500, against
  // 0000.000 for the first entry.
  clock_.advance(2'500);
  window.FormClose();
  EXPECT_EQ(Log(), "Log Start:03/07/2024 09:05:01\n0000.000    Level 1: " + caption +
                       "\n0002.500    Level 1: Program Shutdown\nLog End:03/07/2024 09:05:01\n");
}

// Port 2 is stored and COM3 points to a missing path, so the warning appears but port 2 is still
// both selected and active. SetProcessListRoot returns the previous root, which is restored at the
// end.
TEST_F(StartUpTest, TheSelectedPortIsTheOneInTheSettings) {
  AppSettingsRecord stored;
  SetDefaultSettings(stored);
  stored.CommPort = 2;
  SaveSettings(stored);
  SetLocalSettingsFolder(dir_.path().string());
  SetLocalSetting("Serial/COM3", dir_.file("no-such-tty"));
  const std::string noProcesses = SetProcessListRoot(dir_.file("no-processes"));
  ui_.expectModal("Tactsplash", nullptr).expectMessage("Selected Serial port is not available.");
  TLTMain window;
  // Set to 0 first so the test can see that start-up overwrites it with the stored port.
  ActiveCommPort = 0;
  window.FormShow();
  EXPECT_EQ(SelectedCommPort, 2);
  EXPECT_EQ(ActiveCommPort, 2);
  SetProcessListRoot(noProcesses);
}

// What runs that were killed left (temporaries in the program and data folders, working
// folders in the temporary folder) is gone once the program has started.
TEST_F(StartUpTest, LeftoversOfEndedRunsAreRemovedAtStart) {
  const std::string data = dir_.file("data");
  const std::string tmp = dir_.file("tmp");
  std::filesystem::create_directory(data);
  std::filesystem::create_directory(tmp);
  // The data-folder file names the data folder, so start-up also cleans that folder.
  test::WriteFileBytes(dir_.file(kDataDirFileName), data);
  test::WriteFileBytes(dir_.file(".lt-save-Ab3dEf9hIj0k"), "settings of a killed run");
  test::WriteFileBytes(data + "/.lt-save-4242-7", "a recording of a killed run");
  std::filesystem::create_directory(tmp + "/lumatrack-Ab12Cd");
  // The working folder is given owner-only permissions, and it must still be removed together with
  // its contents.
  std::filesystem::permissions(tmp + "/lumatrack-Ab12Cd", std::filesystem::perms::owner_all);  // as made
  test::WriteFileBytes(tmp + "/lumatrack-Ab12Cd/data.$$$", "working file of a killed run");
  // TMPDIR points at the test's folder only while this object lives.
  const test::ScopedEnv tmpdir("TMPDIR", tmp);
  ui_.expectModal("Tactsplash", nullptr);
  TLTMain window;
  window.FormShow();
  EXPECT_EQ(Directory.DataDirectory, data);
  EXPECT_FALSE(std::filesystem::exists(dir_.file(".lt-save-Ab3dEf9hIj0k")));
  EXPECT_FALSE(std::filesystem::exists(data + "/.lt-save-4242-7"));
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

// Services that only record that the chart window was asked to close.
class ClosingGraphs : public MainAppServices {
public:
  void CloseGraphs() override { closed = true; }
  bool closed = false;
};

TEST_F(StartUpTest, ClosingWithTheChartWindowOpenClosesItFirst) {
  ClosingGraphs services;
  setAppServices(&services);
  ui_.expectModal("Tactsplash", nullptr);
  TLTMain window;
  window.FormShow();
  // Set after start-up to stand for a chart window opened later, which FormClose must close before
  // logging the shutdown.
  GraphsShown = 1;
  window.FormClose();
  EXPECT_TRUE(services.closed);
  const std::string log = Log();
  const auto graphs = log.find("Level 1: Closing Graphs");
  ASSERT_NE(graphs, std::string::npos);
  EXPECT_LT(graphs, log.find("Level 1: Program Shutdown"));
}

// An 80-character product name makes its label the widest control. The window is that width plus
// 16, every control is centred at x = (window width - control width) / 2, and the height ends 8
// pixels below the version.
TEST(AboutWindow, GrowsToItsWidestLabelAndCentresEveryControl) {
  Tactsplash about;
  about.SetTexts(std::string(80, 'W'), "1.0.0.0", "Copyright");
  about.FormShow();
  const int widest = about.ProductName->width();
  EXPECT_GT(widest, about.Image1->width());
  EXPECT_EQ(about.width(), widest + 16);
  for (QWidget* control : std::initializer_list<QWidget*>{about.ProductName, about.Image1, about.FileVersion,
                                                          about.LegalCopyright, about.Button1})
    EXPECT_EQ(control->x(), (about.width() - control->width()) / 2) << control->objectName().toStdString();
  EXPECT_TRUE(about.Image1->isVisibleTo(&about));
  EXPECT_FALSE(about.microOnly->isVisibleTo(&about));
  // The copyright and the OK button are hidden: the window ends below the version.
  EXPECT_EQ(about.height(), about.FileVersion->geometry().bottom() + 8);
  EXPECT_EQ(about.geometry().center(), about.screen()->availableGeometry().center());
  EXPECT_TRUE(about.Timer1->isActive());
  EXPECT_EQ(about.Timer1->interval(), 1000);
  EXPECT_EQ(about.windowTitle().toStdString(), "About Kinerecorder Lumatrack");
}

// The timer's tick closes the window with mrCancel and the OK button closes it with mrOk. Either
// way the timer stops.
TEST(AboutWindow, ItsTimerAndItsOkButtonCloseIt) {
  Tactsplash about;
  about.FormShow();
  about.Timer1Timer();
  EXPECT_EQ(about.modalResult(), mrCancel);
  EXPECT_FALSE(about.Timer1->isActive());

  Tactsplash second;
  second.FormShow();
  second.Button1->click();
  EXPECT_EQ(second.modalResult(), mrOk);
  EXPECT_FALSE(second.Timer1->isActive());
}

}  // namespace
}  // namespace lt
