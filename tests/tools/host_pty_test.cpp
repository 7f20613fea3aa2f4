// Host-mode initialisation on a real pseudo-terminal: the program's port layer on the
// system's terminal device, the simulated recorder answering from its own thread in real
// time.
#include <memory>

#include <gtest/gtest.h>

#include "link/host/host_packet.h"
#include "link/host/host_unit_commands.h"
#include "link/serial/comm_ports.h"
#include "platform/local_settings.h"
#include "recordings/app_settings.h"
#include "recordings/recorder_header.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tools/recsim/host_session.h"
#include "tools/recsim/pty_line.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

TEST(HostPty, AKind0RecorderIsInitialisedOverATerminal) {
  test::ScopedTempDir dir;
  test::ScriptedUi ui;
  SetLocalSettingsFolder(dir.path().string());
  ActiveCommPort = 6;
  HostDeviceKind = 0;
  RecorderHeader.ModeFlags = 0x201D | kModeScheduledAlarms;
  RecorderHeader.EpochTicks = 960;
  std::copy_n("PTY-SUBJECT", 12, RecorderHeader.SubjectId);

  recsim::Recorder recorder = recsim::GenerateRecorder({});
  recsim::HostSession session(recorder, recsim::GenerateHostState(recorder), true);
  recsim::PtyLine line(session, 115200);
  ASSERT_TRUE(line.ok());
  SetLocalSetting("Serial/COM7", line.devicePath());
  line.start();
  ui.expectMessage("Initialization Complete");
  InitializeUnitHost();
  line.stop();  // the session may be read from here on

  EXPECT_EQ(session.commands(), (std::vector<HostCommandCode>{kHostDeviceInformation, kHostTimeDate, kHostSubjectId,
                                                              kHostStudyBlock, kHostAlarmTable}));
  EXPECT_EQ(session.state().clock.EpochTicks, 960);
  EXPECT_EQ(session.state().clock.ModeFlags, RecorderHeader.ModeFlags);
  EXPECT_STREQ(recorder.headerRecord().SubjectId, "PTY-SUBJECT");
  EXPECT_EQ(session.replyNaks(), 0);
  ActiveCommPort = 0;
}

}  // namespace
}  // namespace lt
