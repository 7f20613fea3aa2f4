/*
 * A gtest fixture for the infrared download tests, run against the simulated recorder in an
 * in-process IrDA neighbourhood. The constructor points local settings, the program directory and
 * the debug log at a scoped temp folder and fixes the fake clock. It also plants a prior recorder
 * header, a 1000-byte image of 0xEE and an 8.5-hour sleep goal, so untouched() can tell whether a
 * failed download altered them. A test calls inRange to build and register a recorder, then
 * expectPrompt to script the host-mode dialog, before driving the link. The destructor closes the
 * link and sets the globals it changed back to fixed values.
 */
#pragma once
// The infrared road against the simulated recorder in an in-process neighbourhood, with a
// fake clock: fast and the same every run.

#include <QPushButton>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "link/init_choices.h"
#include "link/irda/irda_link.h"
#include "link/windows/connection_prompts.h"
#include "link/windows/download_progress.h"
#include "platform/irda/in_process_irda.h"
#include "platform/local_settings.h"
#include "recordings/app_settings.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/sleep/sleep_goal.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"

namespace lt {

// Id under which inRange registers the simulated recorder with irda_.
inline constexpr std::uint32_t kRecorderDeviceId = 0x1A2B3C4D;

class IrdaRoad : public ::testing::Test {
protected:
  IrdaRoad() {
    // Settings and the program directory both go under dir_, so nothing outside the temp folder is
    // written.
    SetLocalSettingsFolder(dir_.path().string());
    Directory.ProgramDirectory = dir_.path().string();
    // ProgramDirectory is set first, and log() reads this log back as DebugLog.TXT under dir_.
    DebugLog.Open("DebugLog", 3);
    clock_.setNow(LocalDateTime{2026, 3, 12, 10, 20, 30});
    SetDefaultSettings(AppSettings);
    // Model 0 makes expectPrompt script the THostModeML dialog; the destructor leaves the model at
    // 1.
    RecorderModel = 0;
    SleepGoalHours = 8.5f;
    // What a recording opened earlier left: a download that fails must not touch it.
    RecorderHeader = RecorderHeaderRecord{};
    RecorderHeader.SerialNumber = 7654321;
    // Snapshot of the encoded planted header, compared byte for byte by untouched().
    headerBefore_ = EncodeRecorderHeader(RecorderHeader);
    RecorderImage.assign(1000, 0xEE);
  }
  ~IrdaRoad() override {
    // Closes the link so no open link carries over into the next test.
    IrdaClose(IrdaLink);
    DebugLog = TLogger{};
    Directory = TDirectory{};
    DownloadAbort = 0;
    RecorderModel = 1;
    // Undoes the 8.5 hours set in the constructor, which untouched() relies on.
    SleepGoalHours = kDefaultSleepGoalHours;
  }

  // The recorder comes into range.
  recsim::IrdaSession& inRange(const recsim::RecorderSpec& spec = {}, const recsim::IrdaFaults& faults = {}) {
    recorder_ = recsim::GenerateRecorder(spec);
    // The session is built from recorder_ and its generated IrDA state and kept in session_, so it
    // lives as long as the fixture that registered it.
    session_ = std::make_unique<recsim::IrdaSession>(recorder_, recsim::GenerateIrdaState(recorder_), faults);
    // After this call the recorder is visible to the program's IrDA stack under kRecorderDeviceId.
    irda_.addDevice(kRecorderDeviceId, "recsim", *session_);
    return *session_;
  }

  // The user answers the host-mode instruction of the selected model with OK (or Cancel).
  void expectPrompt(bool ok = true) {
    // Model 1 shows TAutoMicro with OK/Abort buttons; any other model shows THostModeML with
    // OK/Cancel.
    const bool micro = RecorderModel == 1;
    ui_.expectModal(micro ? "TAutoMicro" : "THostModeML", [micro, ok](QDialog&) {
      if (micro) (ok ? AutoMicro().OKBtn : AutoMicro().AbortBtn)->click();
      else (ok ? HostModeML().OKBtn : HostModeML().CancelBtn)->click();
      // The button click and the returned modal result agree: mrOk for OK, mrCancel otherwise.
      return ok ? mrOk : mrCancel;
    });
  }

  // True only when the header, the 1000-byte 0xEE image and the sleep goal all still hold the
  // constructor's values.
  bool untouched() const {
    return EncodeRecorderHeader(RecorderHeader) == headerBefore_ &&
           RecorderImage == std::vector<std::uint8_t>(1000, 0xEE) && SleepGoalHours == 8.5f;
  }
  std::string log() const { return test::ReadFileBytes(dir_.file("DebugLog.TXT")); }
  // Empty when inRange was never called.
  std::string letters() const { return session_ ? session_->letters() : std::string(); }

  test::ScopedTempDir dir_;
  test::FakeClock clock_;
  test::FakePump pump_{&clock_, 1};
  test::ScriptedUi ui_;
  InProcessIrda irda_;
  recsim::Recorder recorder_;
  std::unique_ptr<recsim::IrdaSession> session_;
  std::array<std::uint8_t, kRecorderHeaderSize> headerBefore_{};
};

}  // namespace lt
