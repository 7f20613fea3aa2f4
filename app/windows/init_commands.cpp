// The main window's recorder commands: Initialise, Feedback and the step-data collection
// prepare recorders one after another; the host-mode diagnostics; the configuration
// command chooses the port and the device.
#include <QAction>

#include <algorithm>
#include <cstring>

#include "app/windows/main_window.h"
#include "link/host/host_unit_commands.h"
#include "link/init_choices.h"
#include "link/init_failure.h"
#include "link/irda/irda_connect.h"
#include "link/irda/irda_init.h"
#include "link/irda/irda_link.h"
#include "link/serial/comm_ports.h"
#include "link/windows/config_form.h"
#include "link/windows/factory_form.h"
#include "link/windows/init_complete_form.h"
#include "link/windows/init_form.h"
#include "link/windows/init_repeat_id_form.h"
#include "link/windows/init_warning_form.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/dialog_continue.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/windows/sleep_goal_form.h"

namespace lt {

namespace {

constexpr int kIrdaInitTries = 3;
constexpr std::uint16_t kMinimumStartDelay = 2;
constexpr std::uint16_t kMinimumEpochTicks = 32;
constexpr std::uint16_t kDeactivatedStartDelay = 0xFFFF;
constexpr std::uint32_t kAnalogModes = 0xE0;
constexpr std::uint32_t kFeedbackModes = 0x8134211D;
constexpr std::uint32_t kStepCollectionModes = 0x09062011;
constexpr std::uint16_t kOneMinuteEpochTicks = 1920;

// What the test configurations put into the study and subject ID fields.
constexpr const char* kTestSubjectId = "Test Unit";
constexpr const char* kTestStudyText = "Test";

void LogAndConfirm(const char* text) {
  DebugLog.Log(text, 1);
  MessageDlg(text, MessageKind::Confirmation);
}

// A test configuration of the given epoch length: no start delay, the proportional
// integration mode, the test texts in the study and subject ID fields.
void PresetTestHeader(std::uint16_t epochTicks) {
  RecorderHeader.EpochTicks = epochTicks;
  RecorderHeader.StartDelayMinutes = 0;
  RecorderHeader.ModeFlags = kModePim;
  SetFieldText(RecorderHeader.SubjectId, kTestSubjectId);
  SetFieldText(RecorderHeader.PvtSettings.StudyName, kTestStudyText);
}

// The Wasplet device takes a fixed test configuration instead of the form's, with its
// wake settings in the configuration extension.
void PresetWaspletHeader() {
  PresetTestHeader(160);
  auto bytes = EncodeRecorderHeader(RecorderHeader);
  std::fill(bytes.begin() + 0x89, bytes.begin() + 0xA0, 0);
  std::memcpy(bytes.data() + 0x89, "Stay Awake", 10);
  bytes[0x70] = 100;
  PutU32LE(bytes.data() + 0x71, 26215);
  PutU32LE(bytes.data() + 0xA0, 60000);
  PutU32LE(bytes.data() + 0xB0, 60000);
  PutU32LE(bytes.data() + 0xA4, 150000);
  PutU32LE(bytes.data() + 0xB4, 150000);
  DecodeRecorderHeader(bytes.data(), bytes.size(), RecorderHeader);
}

// The ID of the next recorder into the header; false when the user ended the round.
bool AskNextId() {
  initrepeatID().ShowModal();
  if (DialogContinue == 0) return false;
  std::memcpy(RecorderHeader.SubjectId, initrepeatID().IDText, sizeof RecorderHeader.SubjectId);
  return true;
}

// How preparing one recorder ended.
enum class InitOutcome {
  Initialised,
  Failed,   // reported; the round goes on
  Refused,  // reported; the round ends
};

// Up to three tries to initialise the recorder in range. It refused (or the user declined
// it): the round ends. A link failure: the round goes on.
InitOutcome InitialiseOverIrda() {
  int result = 0;
  for (int tries = 0; tries < kIrdaInitTries; ++tries) {
    result = IrdaInitUnit(IrdaLink);
    if (result == 0 || result == kIrdaInitRefused) break;
  }
  if (result == kIrdaInitRefused) {
    ReportInitFailure("Initialization Aborted", MessageKind::Confirmation);
    return InitOutcome::Refused;
  }
  if (result != 0) {
    ReportInitFailure("Error Accessing IrDA Port", MessageKind::Confirmation);
    return InitOutcome::Failed;
  }
  LogAndConfirm("Initialization Complete");
  return InitOutcome::Initialised;
}

// The recorder on the configured road: the infrared one already connected, or the serial
// one in host mode (which reports by itself).
InitOutcome InitialiseRecorder() {
  if (SelectedCommPort == -1) return InitialiseOverIrda();
  return InitializeUnitHost() ? InitOutcome::Initialised : InitOutcome::Failed;
}

// After a recorder was initialised, the completion window: false when the user finishes
// there. A recorder that was not initialised gets no completion window.
bool CompletionGoesOn(InitOutcome outcome) {
  if (outcome != InitOutcome::Initialised) return true;
  InitComplete().ShowModal();
  return DialogContinue != 0;
}

}  // namespace

void TLTMain::TBInitClick() {
  StepCollectionMode = 0;
  DebugLog.Log("Init Unit Selected", 1);
  InitWarningForm().ShowModal();
  if (InitWarningAccepted == 0) {
    DebugLog.Log("Initialization Aborted", 1);
    return;
  }
  if (HostDeviceKind != 0) {
    PresetWaspletHeader();
  } else {
    RecorderHeader.ModeFlags &= ~kAnalogModes;
    InitForm().ShowModal();
    if (DeactivateRequested == 1) {
      RecorderHeader.StartDelayMinutes = kDeactivatedStartDelay;
    } else {
      if (RecorderHeader.StartDelayMinutes < kMinimumStartDelay && RecorderHeader.ModeFlags != 0)
        RecorderHeader.StartDelayMinutes = kMinimumStartDelay;
      if (RecorderHeader.EpochTicks < kMinimumEpochTicks) RecorderHeader.EpochTicks = kMinimumEpochTicks;
      if (!InitForm().Accepted) {
        DebugLog.Log("Initialization Aborted", 1);
        return;
      }
      if (!AskNextId()) return;
    }
  }

  for (;;) {
    if (SelectedCommPort == -1 && IrdaConnectWithRetry(IrdaLink) != 0) return;
    const InitOutcome outcome = InitialiseRecorder();
    if (outcome == InitOutcome::Refused || !CompletionGoesOn(outcome)) return;
    if (DeactivateRequested == 1) {
      // Deactivating goes on to the next recorder without an ID. After a failure only the
      // infrared road asks (its connection prompt) before trying again; a serial port
      // would be tried without end.
      if (outcome == InitOutcome::Failed && SelectedCommPort != -1) return;
    } else if (!AskNextId()) {
      return;
    }
  }
}

void TLTMain::Button3Click() {
  HiddenTypesUnlocked = 0;
  ToolButton8->setEnabled(true);
  UpdateStatusBar(*this);
  RecorderHeader.StartDelayMinutes = kMinimumStartDelay;
  RecorderHeader.ModeFlags = kFeedbackModes;
  RecorderHeader.EpochTicks = 1920;

  DialogContinue = 1;
  while (DialogContinue == 1) {
    TSleepGoalForm& entry = SleepGoalForm();
    entry.ShowModal();
    if (DialogContinue == 0) return;
    std::memcpy(RecorderHeader.SubjectId, entry.id, sizeof RecorderHeader.SubjectId);
    InitSleepGoalHours = entry.goal;
    if (IrdaConnectWithRetry(IrdaLink) != 0) return;
    if (InitialiseRecorder() == InitOutcome::Refused) return;
  }
}

void TLTMain::ToolButton1Click() {
  StepCollectionMode = 1;
  DebugLog.Log("Init Unit Selected", 1);
  const RecorderHeaderRecord saved = RecorderHeader;
  if (HostDeviceKind == 0) {
    RecorderHeader.ModeFlags = kStepCollectionModes;
    RecorderHeader.EpochTicks = kOneMinuteEpochTicks;
    RecorderHeader.StartDelayMinutes = kMinimumStartDelay;
    if (MessageDlg("Prepare Unit for Connection", MessageKind::Confirmation, MessageButtons::OkCancel) != mrOk) {
      RecorderHeader = saved;
      DebugLog.Log("Initialization Aborted", 1);
      return;
    }
  }
  for (;;) {
    const InitOutcome outcome = InitialiseRecorder();
    if (outcome == InitOutcome::Refused || !CompletionGoesOn(outcome) || !AskNextId()) break;
  }
  RecorderHeader = saved;
}

void TLTMain::lifemeasurestest1Click() {
  PresetTestHeader(kOneMinuteEpochTicks);
  InitializeUnitHost();
}

void TLTMain::SleepUnit1Click() { SleepUnitHost(); }

void TLTMain::Suspend1Click() { SuspendResumeUnitHost(1); }

void TLTMain::Resume1Click() { SuspendResumeUnitHost(0); }

void TLTMain::vibrate1Click() { VibrateUnitHost(); }

void TLTMain::ToolButton4Click() { FactoryFW().ShowModal(); }

void TLTMain::TBSerialPortClick() {
  ConfigForm().ShowModal();
  AppSettings.CommPort = SelectedCommPort;
  AppSettings.HostDeviceKind = HostDeviceKind;
  SaveSettings(AppSettings);
  ActiveCommPort = AppSettings.CommPort;
  HostDeviceKind = AppSettings.HostDeviceKind;
  UpdateStatusBar(*this);
}

}  // namespace lt
