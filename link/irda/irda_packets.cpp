/*
 * Builds the recorder's 100-byte infrared command packets in a caller's buffer and decodes the
 * ones a recorder receives. Each builder first calls BeginIrdaCommand, which zeroes the buffer and
 * writes 'C' and the letter. It then writes the arguments at fixed offsets from byte 2 with the
 * byte-field helpers. The decoders read the same offsets, so an offset changed in a builder must
 * change in its decoder too.
 */
#include "link/irda/irda_packets.h"

#include <algorithm>
#include <cstring>

#include "recordings/byte_fields.h"

namespace lt {

namespace {

// Argument offsets.
constexpr std::size_t kArgs = 2;
// 'I' layout: mode flags 2..5, delay 6..7, epoch 8..9, now 10..13, six clock bytes 14..19, watch
// mode 20..21, subject 22..53 (22 + 32 = 54, inside the 100 bytes).
constexpr std::size_t kInitDelay = 6, kInitEpoch = 8, kInitNow = 10, kInitClock = 14, kInitWatchMode = 20,
                      kInitSubject = 22;
// The alarm table follows the settings directly: with 28 settings bytes it fills 30..50.
constexpr std::size_t kPvtAlarmAlarms = kArgs + kPvtSettingsSize;
constexpr std::uint8_t kDownloadHeaderArgument = 8;

}  // namespace

void BeginIrdaCommand(std::uint8_t* packet, std::uint8_t letter) {
  std::fill_n(packet, kIrdaCommandLength, 0);
  packet[0] = kIrdaCommandPrefix;
  packet[1] = letter;
}

void BuildReadHeaderCommand(std::uint8_t* packet) {
  BeginIrdaCommand(packet, kIrdaReadHeader);
  std::fill(packet + kArgs, packet + kIrdaCommandLength, kDownloadHeaderArgument);
}

void BuildReadPageCommand(std::uint8_t* packet, std::uint16_t page) {
  BeginIrdaCommand(packet, kIrdaReadPage);
  // Page 0 is sent as 00 01; the 16-bit cast wraps page 65535 to 0.
  PutU16BE(packet + kArgs, static_cast<std::uint16_t>(page + 1));
}

void BuildDiagCommand(std::uint8_t* packet, std::uint32_t now) {
  BeginIrdaCommand(packet, kIrdaDiag);
  PutU32BE(packet + kArgs, now);
}

// For example, 2024 gives (2024 + 48) % 256 = 24.
std::uint8_t IrdaYearByte(int year) { return static_cast<std::uint8_t>((year + 48) % 256); }

void BuildInitCommand(std::uint8_t* packet, const IrdaInitFields& f) {
  BeginIrdaCommand(packet, kIrdaInitConfiguration);
  PutU32BE(packet + kArgs, f.ModeFlags);
  PutU16BE(packet + kInitDelay, f.StartDelayMinutes);
  PutU16BE(packet + kInitEpoch, f.EpochTicks);
  PutU32BE(packet + kInitNow, f.Now);
  // Clock bytes go in this order: hour, minute, second, day, month, year byte.
  const std::uint8_t clockBytes[] = {f.Hour, f.Minute, f.Second, f.Day, f.Month, f.YearByte};
  std::copy(std::begin(clockBytes), std::end(clockBytes), packet + kInitClock);
  packet[kInitWatchMode] = f.WatchModeDurationCode;
  packet[kInitWatchMode + 1] = f.WatchModeSeconds;
  // All 32 bytes are copied, whatever the length of the text in them.
  std::memcpy(packet + kInitSubject, f.SubjectId, sizeof f.SubjectId);
}

// Mirrors BuildInitCommand offset for offset; the prefix and letter are not checked.
IrdaInitFields DecodeInitCommand(const std::uint8_t* packet) {
  IrdaInitFields f;
  f.ModeFlags = GetU32BE(packet + kArgs);
  f.StartDelayMinutes = GetU16BE(packet + kInitDelay);
  f.EpochTicks = GetU16BE(packet + kInitEpoch);
  f.Now = GetU32BE(packet + kInitNow);
  const std::uint8_t* c = packet + kInitClock;
  f.Hour = c[0];
  f.Minute = c[1];
  f.Second = c[2];
  f.Day = c[3];
  f.Month = c[4];
  f.YearByte = c[5];
  f.WatchModeDurationCode = packet[kInitWatchMode];
  f.WatchModeSeconds = packet[kInitWatchMode + 1];
  std::memcpy(f.SubjectId, packet + kInitSubject, sizeof f.SubjectId);
  return f;
}

void BuildPvtAlarmCommand(std::uint8_t* packet, const PvtSettingsRecord& pvt, const AlarmTableRecord& alarms) {
  BeginIrdaCommand(packet, kIrdaInitPvtAlarms);
  EncodePvtSettings(pvt, packet + kArgs);
  EncodeAlarmTable(alarms, packet + kPvtAlarmAlarms);
}

void BuildSetSleepGoalCommand(std::uint8_t* packet, float goalHours, float startLevel) {
  BeginIrdaCommand(packet, kIrdaSetSleepGoal);
  PutF32LE(packet + kArgs, goalHours);
  PutF32LE(packet + kArgs + 4, startLevel);
  // The third float is always the full level, whatever the caller passes; the floats sit at 2, 6
  // and 10.
  PutF32LE(packet + kArgs + 8, kIrdaReservoirFull);
}

IrdaSleepGoalFields DecodeSetSleepGoalCommand(const std::uint8_t* packet) {
  return {GetF32LE(packet + kArgs), GetF32LE(packet + kArgs + 4), GetF32LE(packet + kArgs + 8)};
}

// Read from byte 0: the reply carries no prefix.
float SleepGoalFromReply(const std::uint8_t* reply) { return GetF32LE(reply); }

}  // namespace lt
