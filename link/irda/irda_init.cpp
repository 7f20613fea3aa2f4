/*
 * Initialises the recorder in range inside IrdaProgressOperation. InitSteps opens the link, reads
 * the header into CheckHeader and lets Refused veto the recorder. It then builds the init packet
 * from RecorderHeader settings and the PC clock, and sends it and the reaction-test and alarm
 * packet twice. Sleep-goal mode adds the reservoir packet, whose start level comes from the
 * recording's start minute. The time-display option adds the disable command on the one model and
 * firmware that take it. IrdaStartDelayMinutes, RestVaultStartLevel and ModelRefusal compute only
 * from their arguments.
 */
#include "link/irda/irda_init.h"

#include "link/init_choices.h"
#include "link/irda/irda_commands.h"
#include "link/irda/irda_packets.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "recordings/app_settings.h"
#include "recordings/logger.h"
#include "recordings/recorder_time.h"

namespace lt {

namespace {

constexpr std::uint16_t kChecksFromFirmware = 513;
constexpr std::uint16_t kTimeDisableFirmware = 1828;
constexpr std::uint16_t kDefaultStartDelayMinutes = 3;
constexpr int kReservoirDrainStart = 360;  // 06:00
constexpr const char* kRefusedCaption = "Initialization Refused";

// True when the recorder in range may not be initialised (after telling the user why).
bool Refused(const RecorderHeaderRecord& recorder) {
  // Recorders below firmware 513 skip every refusal check, the battery and model checks included.
  if (recorder.FirmwareVersion < kChecksFromFirmware) return false;
  // BatteryRaw is scaled by 1.2 and truncated before the comparison; for example, raw 3000 gives
  // 3600, which is refused when the setting is above 3600.
  if (static_cast<std::int64_t>(recorder.BatteryRaw * 1.2) < AppSettings.BatteryRefusalMillivolts) {
    MessageBox("Battery Voltage too low for initialization.", kRefusedCaption);
    DebugLog.Log("Battery voltage too low for initialization", 1);
    return true;
  }
  // Run hours refuse only when the user declines; confirming goes on to the model check.
  if (recorder.BatteryHours > AppSettings.BatteryWarningHours &&
      MessageDlg("Battery Runtime has exceeded cutoff.  Continue initialization?", MessageKind::Confirmation,
                 MessageButtons::OkCancel) != mrOk)
    return true;
  if (const char* refusal = ModelRefusal(RecorderModel, recorder.FirmwareVersion)) {
    MessageBox(refusal, kRefusedCaption);
    return true;
  }
  return false;
}

// One packet of the initialisation: status, log, exchange.
bool Sent(IrdaLinkRecord& link, const char* status, const char* logText) {
  DebugLog.Log(logText, 2);
  return IrdaExchange(link, kIrdaShortReplyLength, status) == 0;
}

int InitSteps(IrdaLinkRecord& link) {
  if (IrdaOpen(link) != 0) return 1;
  DebugLog.Log("Read Watch Header", 3);
  // A header read failure returns -1, not the 1 of a failed open.
  if (IrdaReadHeaderOnly(link) != 0) return -1;
  if (Refused(CheckHeader)) return kIrdaInitRefused;

  const LocalDateTime t = clock().now();
  const std::uint32_t now = DateTimeToSeconds(t.hour, t.minute, t.second, t.day, t.month, t.year);
  const int minuteOfDay = t.hour * 60 + t.minute;
  // When deactivation is requested, the start delay already in RecorderHeader is sent unchanged.
  if (!DeactivateRequested)
    RecorderHeader.StartDelayMinutes = IrdaStartDelayMinutes(now, t.second, WakeUpLater != 0, WakeUpTime);

  IrdaInitFields fields;
  fields.ModeFlags = RecorderHeader.ModeFlags;
  fields.StartDelayMinutes = RecorderHeader.StartDelayMinutes;
  fields.EpochTicks = RecorderHeader.EpochTicks;
  fields.Now = now;
  fields.Hour = static_cast<std::uint8_t>(t.hour);
  fields.Minute = static_cast<std::uint8_t>(t.minute);
  fields.Second = static_cast<std::uint8_t>(t.second);
  fields.Day = static_cast<std::uint8_t>(t.day);
  fields.Month = static_cast<std::uint8_t>(t.month);
  fields.YearByte = IrdaYearByte(t.year);
  fields.WatchModeDurationCode = WatchModeDurationCode;
  fields.WatchModeSeconds = WatchModeSeconds;
  static_assert(sizeof fields.SubjectId == sizeof RecorderHeader.SubjectId);
  std::copy(std::begin(RecorderHeader.SubjectId), std::end(RecorderHeader.SubjectId), fields.SubjectId);

  for (int round = 0; round < 2; ++round) {
    // The init packet is rebuilt each round because the previous exchange overwrote PacketBuffer
    // with its reply.
    BuildInitCommand(link.PacketBuffer, fields);
    if (!Sent(link, "Send Init packet 1", "IrDA InitUnit: Init packet 1")) return -1;
    BuildPvtAlarmCommand(link.PacketBuffer, PvtSettings, AlarmTable);
    if (!Sent(link, "Send Init packet 2", "IrDA InitUnit: Init packet 2")) return -1;
  }

  if (RecorderHeader.ModeFlags & kModeSleepGoal) {
    // The start minute wraps past midnight; for example, 23:30 with a 60-minute delay gives (1410
    // + 60) % 1440 = 30.
    const int startMinute = (minuteOfDay + RecorderHeader.StartDelayMinutes) % 1440;
    BuildSetSleepGoalCommand(link.PacketBuffer, InitSleepGoalHours,
                             RestVaultStartLevel(InitSleepGoalHours, startMinute));
    if (!Sent(link, "Send restVault packet", "IrDA InitUnit:restVault")) return -1;
  }

  if (DisableTimeDisplay == 1) {
    // Only model 1 at firmware 1828 or later gets the command. Any other model or firmware only
    // gets the warning, and the initialisation still returns 0.
    if (RecorderModel != 1 || CheckHeader.FirmwareVersion < kTimeDisableFirmware)
      MessageBox("Unit does not support Time Disable", "Warning");
    else if (IrdaDisableTimeDisplay(link) != 0)
      return -1;
  }
  return 0;
}

}  // namespace

std::uint16_t IrdaStartDelayMinutes(std::uint32_t now, int currentSecond, bool wakeUpLater, std::uint32_t wakeUpTime) {
  // Widening now to 64 bits keeps now + 3 from wrapping. No wake-up, or one less than 3 s ahead,
  // gives the default 3 minutes.
  if (!wakeUpLater || static_cast<std::uint64_t>(now) + 3 > wakeUpTime) return kDefaultStartDelayMinutes;
  std::uint32_t minutes = (wakeUpTime - now) / 60;
  // A started minute counts whole. For example, now 10:00:20 with wake-up 10:05:00 gives 280 / 60
  // = 4, plus 1 = 5.
  if (currentSecond != 0) ++minutes;
  return static_cast<std::uint16_t>(minutes);
}

float RestVaultStartLevel(float goalHours, int minuteOfDay) {
  if (minuteOfDay < kReservoirDrainStart) return kIrdaReservoirFull;
  // Drains linearly after 06:00 at goal / (24 - goal) per minute. For example, an 8-hour goal at
  // 08:00 gives full - 8 / 16 * 120 = full - 60.
  return kIrdaReservoirFull - goalHours / (24.0f - goalHours) * static_cast<float>(minuteOfDay - kReservoirDrainStart);
}

const char* ModelRefusal(std::uint32_t model, std::uint16_t firmwareVersion) {
  // Firmware decides the kind: below 1024 a watch, 1025 to 2201 micro, 2202 and up nano. Firmware
  // 1024 is none of these, so it is never refused.
  const bool watch = firmwareVersion < 1024;
  const bool nano = firmwareVersion >= 2202;
  const bool micro = firmwareVersion >= 1025 && firmwareVersion <= 2201;
  // Only a mismatch refuses; model 2 with micro firmware, and any model outside 0 to 2, pass.
  switch (model) {
    case 0:
      if (micro) return "Micro Kinerecorder Detected.  User Selected Kinerecorder Watch.";
      if (nano) return "Nano Kinerecorder Detected.  User Selected Kinerecorder Watch.";
      return nullptr;
    case 1:
      if (watch) return "Kinerecorder Watch Detected.  User Selected Micro Kinerecorder .";
      if (nano) return "Nano Kinerecorder Watch Detected.  User Selected Micro Kinerecorder .";
      return nullptr;
    case 2:
      if (watch) return "Kinerecorder Watch Detected.  User Selected Nano Kinerecorder .";
      return nullptr;
    default:
      return nullptr;
  }
}

int IrdaInitUnit(IrdaLinkRecord& link) {
  return IrdaProgressOperation(link, "IrDA InitUnit: Entry", "Initializing Unit", "IrDA InitUnit: Exit",
                               [&] { return InitSteps(link); });
}

}  // namespace lt
