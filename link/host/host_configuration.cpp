/*
 * Builds the payload of each configuration command in the shared HostPacket and exchanges it with
 * the recorder. Each Send function fills the payload through Payload(), and then TransactCommand
 * writes the command code over bytes 8 to 11. SendConfiguration runs the clock first, then the
 * subject ID. After that it sends either the study and alarm blocks or the four header blocks,
 * depending on HostDeviceKind. It stops at the first command that fails.
 */
#include "link/host/host_configuration.h"

#include <algorithm>

#include "link/host/host_packet.h"
#include "link/host/host_transport.h"
#include "link/init_choices.h"
#include "link/init_failure.h"
#include "link/irda/irda_init.h"
#include "link/operation_progress.h"
#include "link/serial/serial_waits.h"
#include "platform/clock.h"
#include "recordings/app_settings.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"

namespace lt {

namespace {

constexpr const char* kNotInitialized = "Could not initialize unit";

// Points at byte 12 of the one packet buffer, so a payload written here is what the next
// TransactCommand sends.
std::uint8_t* Payload() { return HostPacket + kHostPayloadOffset; }

// Passes the fields in DateTimeToSeconds' order, hour first and year last.
std::uint32_t RecorderSecondsOf(const LocalDateTime& t) {
  return DateTimeToSeconds(t.hour, t.minute, t.second, t.day, t.month, t.year);
}

}  // namespace

std::uint16_t HostStartDelayMinutes(std::uint32_t now, bool wakeUpLater, std::uint32_t wakeUpTime) {
  // The infrared rule without its extra minute for a running second.
  return IrdaStartDelayMinutes(now, 0, wakeUpLater, wakeUpTime);
}

int SendDeviceInformationRequest() { return TransactCommand(kHostDeviceInformation); }

int SendTimeDate() {
  // Stays -1 only if no round ran; otherwise it holds the last round's Transact result.
  int result = -1;
  for (int round = 0; round < kTimeDateRounds; ++round) {
    // The clock is read anew each round, so a retried round sends the current time rather than the
    // time of the first attempt.
    const std::uint32_t now = RecorderSecondsOf(clock().now());
    // Kept in RecorderHeader as well, and SendHeaderBlock later encodes from RecorderHeader.
    RecorderHeader.StartDelayMinutes = HostStartDelayMinutes(now, WakeUpLater != 0, WakeUpTime);
    const LocalDateTime t = clock().now();
    HostTimeDateFields fields;
    fields.ModeFlags = RecorderHeader.ModeFlags;
    fields.StartDelayMinutes = RecorderHeader.StartDelayMinutes;
    fields.EpochTicks = RecorderHeader.EpochTicks;
    fields.Now = RecorderSecondsOf(t);
    fields.Hour = static_cast<std::uint8_t>(t.hour);
    fields.Minute = static_cast<std::uint8_t>(t.minute);
    fields.Second = static_cast<std::uint8_t>(t.second);
    fields.Day = static_cast<std::uint8_t>(t.day);
    fields.Month = static_cast<std::uint8_t>(t.month);
    fields.YearByte = HostYearByte(t.year);
    fields.WatchModeDurationCode = WatchModeDurationCode;
    fields.WatchModeSeconds = WatchModeSeconds;
    PutTimeDatePayload(Payload(), fields);
    result = TransactCommand(kHostTimeDate);
    // Any success is reported as exactly 1, whatever larger value Transact gave.
    if (result >= 1) return 1;
    // Abort fails every exchange at once, and a gone device answers none: further rounds
    // would only send the clock again.
    if (DownloadAbort || HostDeviceGone()) break;
  }
  // Reached after all 10 rounds failed or after an early break.
  ReportInitFailure(kNotInitialized, MessageKind::Warning);
  return result;
}

int SendSubjectId() {
  // Copies the whole SubjectId array into the payload, so its size must not exceed the 32 payload
  // bytes.
  std::copy(std::begin(RecorderHeader.SubjectId), std::end(RecorderHeader.SubjectId), Payload());
  return TransactCommand(kHostSubjectId);
}

int SendSubjectBlock() {
  EncodePvtSettings(PvtSettings, Payload());
  return TransactCommand(kHostStudyBlock);
}

int SendAlarmTable() {
  EncodeAlarmTable(AlarmTable, Payload());
  return TransactCommand(kHostAlarmTable);
}

int SendHeaderBlock(int block) {
  PutHeaderBlockPayload(Payload(), block, EncodeRecorderHeader(RecorderHeader));
  return TransactCommand(HeaderBlockCommand(block));
}

int SendConfiguration() {
  DelayMs(10);
  // The clock has told the user of its failure; the later commands would fail unseen.
  if (SendTimeDate() < 1) return -1;
  const auto failed = [] {
    ReportInitFailure(kNotInitialized, MessageKind::Warning);
    return -1;
  };
  if (SendSubjectId() < 1) return failed();
  // Kind 0 takes the study block and optional alarm table in place of header blocks.
  if (HostDeviceKind == 0) {
    const int study = SendSubjectBlock();
    if (study < 1) return failed();
    // Without the scheduled-alarms mode bit no alarm table is sent, and the study block's result
    // is the sequence's result.
    if (!(RecorderHeader.ModeFlags & kModeScheduledAlarms)) return study;
    const int alarms = SendAlarmTable();
    return alarms < 1 ? failed() : alarms;
  }
  int result = -1;
  // Blocks 3, 4, 5 and 6 in turn; a failure stops the loop, so the blocks after it are never sent.
  for (int block = kFirstHostHeaderBlock; block <= kLastHostHeaderBlock; ++block) {
    result = SendHeaderBlock(block);
    if (result < 1) return failed();
  }
  return result;
}

}  // namespace lt
