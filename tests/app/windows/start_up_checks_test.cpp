// The start-up steps after the log: the port probe, the screen check and the status bar.
#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "app/windows/status_bar.h"
#include "link/serial/comm_ports.h"
#include "platform/local_settings.h"
#include "platform/process_list.h"
#include "recordings/app_settings.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

// The warning raised when the stored serial port cannot be opened at start-up.
constexpr const char* kPortMissing = "Selected Serial port is not available.";
// The warning raised after kPortMissing when a process named HOTSYNC.EXE is running.
constexpr const char* kHotSync = "Hot Sync detected, this program may interfere with Lumatrack";

// Fixture whose constructor maps COM2 to a path that does not exist, so storing port 1 makes the
// start-up probe fail.
class StartUpChecks : public test::AppTest {
protected:
  StartUpChecks() {
    SetLocalSetting("Serial/COM2", (dir_.path() / "no-such-tty").string());
  }

  // Writes a default settings file with the given port. Port -1 is IrDA and n selects COM(n+1), as
  // the status-bar cases show; model 0 shows "Kinerecorder".
  void StoreSettings(std::int32_t port) {
    AppSettingsRecord stored;
    SetDefaultSettings(stored);
    stored.CommPort = port;
    stored.RecorderModel = 0;
    SaveSettings(stored);
  }

  // A process of the machine runs the program of that command line.
  void Running(const std::string& exe) {
    // Builds a /proc-style entry: a folder named by a process id holding a cmdline file with the
    // program path ending in a NUL byte.
    const auto folder = dir_.path() / "no-processes" / "4242";
    std::filesystem::create_directories(folder);
    test::WriteFileBytes((folder / "cmdline").string(), exe + std::string(1, '\0'));
  }

  // The splash dialog is accepted with no script. FormShow then runs the whole start-up, including
  // the optional expected message.
  void StartUp(const char* message = nullptr) {
    ui_.expectModal("Tactsplash", nullptr);
    if (message) ui_.expectMessage(message);
    main_.FormShow();
  }
};

// With IrDA the port is not probed, so no warning appears even with the sync program running. The
// direct-link command stays hidden.
TEST_F(StartUpChecks, IrdaNeedsNoProbe) {
  StoreSettings(-1);
  Running("HOTSYNC.EXE");
  StartUp();
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(main_.StatusBar1->PanelText(0), "IrDA");
  EXPECT_FALSE(main_.OpenDirectComm1->isVisible());
}

// The sync program is looked for only after a failed probe. It is matched by file name after
// either a Windows or a POSIX folder, with case respected, so "hotsync.exe" is not reported.
TEST_F(StartUpChecks, AMissingPortIsReportedOnceWithoutTheSyncProgram) {
  struct Case {
    const char* process;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {nullptr, {kPortMissing}},
      {"C:\\Palm\\HOTSYNC.EXE", {kPortMissing, kHotSync}},
      {"/opt/palm/HOTSYNC.EXE", {kPortMissing, kHotSync}},
      {"hotsync.exe", {kPortMissing}},  // the name is matched with its case
  };
  for (const Case& c : cases) {
    test::ScriptedUi ui;
    StoreSettings(1);
    if (c.process) Running(c.process);
    // allowAnyMessage lets every message be recorded, so the exact list and its order can be
    // compared with the case.
    ui.expectModal("Tactsplash", nullptr).allowAnyMessage();
    main_.FormShow();
    EXPECT_EQ(ui.messageTexts(), c.messages) << (c.process ? c.process : "none");
    for (const MessageRequest& m : ui.messages) EXPECT_EQ(m.kind, MessageKind::Warning);
    // The program goes on with that port.
    EXPECT_EQ(main_.StatusBar1->PanelText(0), "COM2");
    EXPECT_TRUE(main_.OpenDirectComm1->isVisible());
    // Removes the fake process so that the next case starts with none running.
    std::filesystem::remove_all(dir_.path() / "no-processes" / "4242");
  }
}

// A simulated recorder answers on port 0. The probe opens the line exactly once and closes it
// again, and port 0 stays the active port.
TEST_F(StartUpChecks, APortThatOpensIsClosedAgain) {
  const recsim::Recorder recorder = recsim::GenerateRecorder({});
  recsim::CradleSession session(recorder);
  recsim::InProcessLine line(session, 0);
  StoreSettings(0);
  StartUp();
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(line.opens(), 1);
  EXPECT_FALSE(line.isOpen());
  EXPECT_EQ(ActiveCommPort, 0);
  EXPECT_EQ(main_.StatusBar1->PanelText(0), "COM1");
}

// A width of 801 or 800 passes, but only 800 moves the window to the corner. The ASSERT makes sure
// the centred position differs from (0,0), so that move can be seen.
TEST_F(StartUpChecks, ScreenWidth) {
  StoreSettings(-1);
  const QPoint centred = main_.pos();
  ASSERT_NE(centred, QPoint(0, 0));

  main_.screenWidth = 801;
  StartUp();
  EXPECT_EQ(main_.pos(), centred);
  EXPECT_EQ(main_.terminations, 0);

  main_.screenWidth = 800;
  StartUp();
  EXPECT_EQ(main_.pos(), QPoint(0, 0));
  EXPECT_EQ(main_.terminations, 0);
  EXPECT_TRUE(ui_.messages.empty());

  // Too narrow: the program is told to end, and the rest of start-up still runs.
  main_.screenWidth = 799;
  // Panel 2 is cleared so that "id = 0" afterwards proves the status bar was still updated after
  // the refusal.
  main_.StatusBar1->SetPanelText(2, "");
  // At 799 the warning is shown and termination is requested, yet start-up carries on.
  StartUp("Screen Resolution must be at least 800 x 600");
  EXPECT_EQ(main_.terminations, 1);
  EXPECT_EQ(main_.StatusBar1->PanelText(2), "id = 0");
  EXPECT_TRUE(main_.TBInit->isVisible());
}

// The recorder menu and tool buttons are hidden until start-up has finished.
TEST_F(StartUpChecks, TheEndOfStartUpShowsTheRecorderCommands) {
  EXPECT_FALSE(main_.Unit1->menuAction()->isVisible());
  EXPECT_FALSE(main_.TBInit->isVisible());
  StoreSettings(-1);
  StartUp();
  EXPECT_TRUE(main_.Unit1->menuAction()->isVisible());
  EXPECT_TRUE(main_.TBInit->isVisible());
  EXPECT_TRUE(main_.TBDnld->isVisible());
  EXPECT_EQ(main_.StatusBar1->PanelText(1), "Kinerecorder");
  EXPECT_EQ(main_.StatusBar1->PanelText(2), "id = 0");
}

// Panel 0 is "IrDA" for a negative port, or else COM(port+1), so port 13 gives "COM14". With
// device kind 0, models 0 to 2 name panel 1; any other kind shows "Wasplet", and an unknown model
// leaves the panel as it was.
TEST_F(StartUpChecks, StatusBarByPortDeviceAndModel) {
  struct Case {
    int port;
    std::uint32_t kind;
    std::uint32_t model;
    const char* panel0;
    const char* panel1;
  };
  const Case cases[] = {
      {-1, 0, 0, "IrDA", "Kinerecorder"}, {0, 0, 1, "COM1", "Micro"},  {13, 0, 2, "COM14", "Micro PVT"},
      {2, 1, 0, "COM3", "Wasplet"},       {-1, 5, 2, "IrDA", "Wasplet"}, {0, 0, 7, "COM1", "before"},
  };
  // Items hidden in the form, revealed here so that their enabling shows (a hidden item
  // cannot be used whatever its enabling).
  QAction* const deviceItems[] = {main_.Resume1, main_.SleepUnit1, main_.Suspend1,
                                  main_.vibrate1, main_.XYZ1,       main_.lifemeasurestest1};
  for (QAction* item : deviceItems) item->setVisible(true);
  main_.ResetHeader1->setVisible(true);
  for (const Case& c : cases) {
    ActiveCommPort = c.port;
    HostDeviceKind = c.kind;
    RecorderModel = c.model;
    // Seeds panel 1 so that model 7 can be seen to leave it unchanged.
    main_.StatusBar1->SetPanelText(1, "before");
    UpdateStatusBar(main_);
    const std::string name = std::string(c.panel0) + " " + c.panel1;
    EXPECT_EQ(main_.StatusBar1->PanelText(0), c.panel0);
    EXPECT_EQ(main_.StatusBar1->PanelText(1), c.panel1);
    EXPECT_EQ(main_.StatusBar1->PanelText(2), "id = 0");
    // The direct link needs a serial port and is usable only with device kind 0. The header reset
    // is usable only over IrDA, and the device items only with a nonzero kind.
    EXPECT_EQ(main_.OpenDirectComm1->isVisible(), c.port >= 0) << name;
    EXPECT_EQ(main_.OpenDirectComm1->isEnabled(), c.port >= 0 && c.kind == 0) << name;
    EXPECT_EQ(main_.ResetHeader1->isEnabled(), c.port < 0) << name;
    for (QAction* item : deviceItems) EXPECT_EQ(item->isEnabled(), c.kind != 0) << name;
  }
}

}  // namespace
}  // namespace lt
