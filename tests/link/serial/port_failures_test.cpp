// A download on a port whose device cannot be opened says which device failed and why,
// before the user is asked to prepare a recorder.
#include <string>

#include <gtest/gtest.h>

#include "link/serial/comm_ports.h"
#include "link/serial/serial_download.h"
#include "link/serial/sio.h"
#include "platform/local_settings.h"
#include "platform/serial/pseudo_terminal.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

class PortFailures : public ::testing::Test {
protected:
  PortFailures() {
    SetLocalSettingsFolder(dir_.path().string());
    Directory.ProgramDirectory = dir_.path().string();
    DebugLog.Open("DebugLog", 1);
    ActiveCommPort = 0;
  }
  ~PortFailures() override {
    DebugLog = TLogger{};
    Directory = TDirectory{};
    DirectCommMode = 0;
  }

  // The one box the download shows, for COM1 on the given device.
  std::string FailedDownload(const std::string& device) {
    SetLocalSetting("Serial/COM1", device);
    ui_.allowAnyMessage();
    EXPECT_EQ(DownloadOverSerial(), 1);
    EXPECT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(DirectCommMode, 0);
    return ui_.messages.empty() ? "" : ui_.messages.front().text;
  }

  test::ScopedTempDir dir_;
  test::ScriptedUi ui_;
};

TEST_F(PortFailures, AMissingDeviceIsNamedWithTheReason) {
  DirectCommMode = 1;
  const std::string text = FailedDownload(dir_.file("ttyNONE"));
  EXPECT_EQ(text, "COM1 (" + dir_.file("ttyNONE") +
                      ") cannot be opened: the device does not exist (is the recorder's cradle or adapter plugged in?).");
  EXPECT_EQ(ui_.messages.front().kind, MessageKind::Error);
  EXPECT_NE(test::ReadFileBytes(dir_.file("DebugLog.TXT")).find("Level 1: " + text), std::string::npos);
}

TEST_F(PortFailures, ADeviceInUseIsReportedAsBusy) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  SetLocalSetting("Serial/COM2", pty.devicePath());
  ASSERT_EQ(SioReset(1, 2048, 1024), 0);  // another port of this program holds it
  EXPECT_EQ(FailedDownload(pty.devicePath()),
            "COM1 (" + pty.devicePath() + ") cannot be opened: the device is in use by another program.");
  SioDone(1);
}

TEST_F(PortFailures, AFileThatIsNoSerialDeviceIsSaidToBeNone) {
  test::WriteFileBytes(dir_.file("notes.txt"), "text");
  EXPECT_EQ(FailedDownload(dir_.file("notes.txt")),
            "COM1 (" + dir_.file("notes.txt") + ") cannot be opened: it is not a serial device.");
}

}  // namespace
}  // namespace lt
