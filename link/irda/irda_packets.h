#pragma once
// The recorder's infrared command packets: 100 bytes, 'C' and a command letter, then the
// command's arguments, integers big-endian (the floats of the sleep-goal commands are
// little-endian). Every packet starts zeroed, so no byte of an earlier command travels
// with a later one. The builders write into a buffer of at least 100 bytes; the decoders
// are for the recorder's side.

#include <cstddef>
#include <cstdint>

#include "recordings/app_settings.h"
#include "recordings/recorder_header.h"

namespace lt {

inline constexpr int kIrdaCommandLength = 100;
inline constexpr int kIrdaShortReplyLength = 128;
inline constexpr int kIrdaPageReplyLength = 512;

inline constexpr std::uint8_t kIrdaCommandPrefix = 'C';
inline constexpr std::uint8_t kIrdaGetSerialNumber = 'R';
inline constexpr std::uint8_t kIrdaReadHeader = 'h';
inline constexpr std::uint8_t kIrdaReadPage = 't';
inline constexpr std::uint8_t kIrdaReadBuffer = 'r';
inline constexpr std::uint8_t kIrdaOnWrist = 'O';
inline constexpr std::uint8_t kIrdaDiag = 'd';
inline constexpr std::uint8_t kIrdaInitConfiguration = 'I';
inline constexpr std::uint8_t kIrdaInitPvtAlarms = 'i';
inline constexpr std::uint8_t kIrdaSetSleepGoal = 'S';
inline constexpr std::uint8_t kIrdaGetSleepGoal = 's';
inline constexpr std::uint8_t kIrdaDisableTimeDisplay = 'T';

// The third float of the sleep-goal command: the reservoir's full level, minutes.
inline constexpr float kIrdaReservoirFull = 2880.0f;
// The 24-hour on-wrist reply: write index, wrap counter and fill count (u16 big-endian),
// then the minute bits.
inline constexpr std::size_t kOnWristMapBitsOffset = 6;
inline constexpr std::size_t kOnWristMapBitsSize = 181;

// Zeroes the packet and puts 'C' and the letter in front: the whole of the commands
// without arguments ('h' header only, 'r', 'O', and 'R', 's', 'T' whose arguments are 0).
void BeginIrdaCommand(std::uint8_t* packet, std::uint8_t letter);
// 'h' for a download: bytes 2..99 are 8.
void BuildReadHeaderCommand(std::uint8_t* packet);
// 't': the page number + 1 in bytes 2..3.
void BuildReadPageCommand(std::uint8_t* packet, std::uint16_t page);
// 'd': the PC's time (recorder seconds) in bytes 2..5.
void BuildDiagCommand(std::uint8_t* packet, std::uint32_t now);

// The configuration and clock of the 'I' command.
struct IrdaInitFields {
  std::uint32_t ModeFlags = 0;
  std::uint16_t StartDelayMinutes = 0;
  std::uint16_t EpochTicks = 0;
  std::uint32_t Now = 0;  // recorder seconds
  std::uint8_t Hour = 0, Minute = 0, Second = 0, Day = 0, Month = 0;
  std::uint8_t YearByte = 0;  // (year + 48) modulo 256
  std::uint8_t WatchModeDurationCode = 0;
  std::uint8_t WatchModeSeconds = 0;
  char SubjectId[32] = {};
};
std::uint8_t IrdaYearByte(int year);
void BuildInitCommand(std::uint8_t* packet, const IrdaInitFields& fields);
IrdaInitFields DecodeInitCommand(const std::uint8_t* packet);

// 'i': the 28 bytes of the reaction-test settings, then the 21 of the alarm table.
void BuildPvtAlarmCommand(std::uint8_t* packet, const PvtSettingsRecord& pvt, const AlarmTableRecord& alarms);

// 'S': goal hours, starting reservoir level and the full level, little-endian floats.
void BuildSetSleepGoalCommand(std::uint8_t* packet, float goalHours, float startLevel);
struct IrdaSleepGoalFields {
  float GoalHours = 0.0f;
  float StartLevel = 0.0f;
  float FullLevel = 0.0f;
};
IrdaSleepGoalFields DecodeSetSleepGoalCommand(const std::uint8_t* packet);

// The goal hours of an 's' reply (its first 4 bytes, a little-endian float).
float SleepGoalFromReply(const std::uint8_t* reply);

}  // namespace lt
