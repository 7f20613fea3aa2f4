/*
 * A gtest fixture that drives the program's host-mode path against a simulated recorder over an
 * in-process line, with all program-wide state pointed at a temporary directory and a fake clock.
 * The constructor fills the globals that the host code reads: settings folder, debug log, comm
 * port, watch-mode values, a recorder header and an alarm table. A test then calls serve() to
 * build a fresh recorder, its host session and the line. Events from the session and
 * progress-window texts collect into vectors for later checks. The destructor puts the touched
 * globals back so the next test starts from zero.
 */
#pragma once
// The host-mode road against the simulated recorder on an in-process line, with a fake
// clock: fast and the same every run.

#include <QLabel>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/init_choices.h"
#include "link/serial/comm_ports.h"
#include "link/windows/download_progress.h"
#include "platform/local_settings.h"
#include "recordings/app_settings.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tools/recsim/host_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/recorder.h"

namespace lt {

class HostRoad : public ::testing::Test {
protected:
  HostRoad() {
    // The settings folder and program directory must point at the temp directory before the log
    // opens, so DebugLog.TXT lands there and log() can read it back.
    SetLocalSettingsFolder(dir_.path().string());
    Directory.ProgramDirectory = dir_.path().string();
    DebugLog.Open("DebugLog", 3);
    clock_.setNow(LocalDateTime{2026, 3, 12, 10, 20, 30});
    SetDefaultSettings(AppSettings);
    ActiveCommPort = 1;
    DirectCommMode = 0;
    HostDeviceKind = 0;
    WakeUpLater = 0;
    WatchModeDurationCode = 0x20;
    WatchModeSeconds = 2;
    PvtSettings = AppSettings.PvtSettings;
    // What the initialisation form left: a configuration with every byte telling its place.
    auto bytes = EncodeRecorderHeader(AppSettings.Header);
    // Bytes below 69 keep the encoded default settings. Every byte from 69 up holds its own index
    // cut to 8 bits; byte 300, for example, would hold 44. A field read from the wrong offset then
    // shows up as a wrong number.
    for (std::size_t i = 69; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    // Decoding the patched bytes is what puts the index pattern into RecorderHeader. ModeFlags and
    // SubjectId are set after this, so they hold real values rather than index bytes.
    DecodeRecorderHeader(bytes.data(), bytes.size(), RecorderHeader);
    RecorderHeader.ModeFlags = 0x201D;
    // "SUBJ-0042" is 9 characters, so copying 10 also copies its terminating zero.
    std::copy_n("SUBJ-0042", 10, RecorderHeader.SubjectId);
    AlarmTable = {};
    AlarmTable.Count = 2;
    AlarmTable.Alarms[0] = {7, 30};
    AlarmTable.Alarms[1] = {0x40 | 21, 5};
  }
  // The line is dropped first, while the session it was built on still exists. The rest resets
  // every global the fixture or a test may have set.
  ~HostRoad() override {
    line_.reset();
    DebugLog = TLogger{};
    Directory = TDirectory{};
    DownloadAbort = 0;
    DirectCommMode = 0;
    HostDeviceKind = 0;
    WakeUpLater = 0;
    WakeUpTime = 0;
    ActiveCommPort = 0;
  }

  // The recorder in host mode on the line; kind 0 greets, kind 1 (Wasplet) does not.
  recsim::HostSession& serve(const recsim::HostFaults& faults = {}) {
    // The old line goes before the recorder and session it was built on are replaced.
    line_.reset();
    recorder_ = recsim::GenerateRecorder({});
    session_ = std::make_unique<recsim::HostSession>(recorder_, recsim::GenerateHostState(recorder_),
                                                     HostDeviceKind == 0, faults);
    session_->onEvent = [this](const std::string& text) { events_.push_back(text); };
    // Kind 0 runs at 115200 baud and any other kind at 38400.
    line_ = std::make_unique<recsim::InProcessLine>(*session_, HostDeviceKind == 0 ? 115200 : 38400);
    return *session_;
  }

  // The current-operation texts of the progress window, each once as it appears.
  void recordStatuses() {
    // Clearing the label keeps a text left by an earlier operation out of the list.
    ProgressWindow().CurrOperation->clear();
    // Each pump adds the label text only if it is non-empty and differs from the last entry. A
    // text that stays across many pumps counts once, and one that comes back after another is
    // listed again.
    pump_.onPump = [this] {
      const std::string text = ProgressWindow().CurrOperation->text().toStdString();
      if (!text.empty() && (statuses_.empty() || statuses_.back() != text)) statuses_.push_back(text);
    };
  }

  std::uint64_t elapsedSince(std::uint64_t start) { return clock_.monotonicMs() - start; }
  // Counts one byte value among everything the program wrote to the line, not what the recorder
  // sent back.
  std::size_t sentCount(std::uint8_t byte) const {
    const auto& sent = line_->sentByProgram();
    return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), byte));
  }
  std::string log() const { return test::ReadFileBytes(dir_.file("DebugLog.TXT")); }

  test::ScopedTempDir dir_;
  test::FakeClock clock_;
  // Declared after clock_, so the clock it is given already exists when it is built.
  test::FakePump pump_{&clock_, 1};
  test::ScriptedUi ui_;
  recsim::Recorder recorder_;
  std::unique_ptr<recsim::HostSession> session_;
  std::unique_ptr<recsim::InProcessLine> line_;
  std::vector<std::string> events_;
  std::vector<std::string> statuses_;
};

}  // namespace lt
