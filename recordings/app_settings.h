#pragma once
// The settings record: 280 bytes, little-endian, kept whole in "LumatrackConfig.ini" of
// the program directory (a binary record despite the name). At start-up it is read and
// its fields are copied into the working globals that the recorder link, the
// initialisation form and the decoders use; dialogs that change a setting store it in the
// record (and its working copy) and save the whole record again.

#include <array>
#include <cstddef>
#include <cstdint>

#include "recordings/recorder_header.h"

namespace lt {

inline constexpr const char* kSettingsFileName = "LumatrackConfig.ini";
inline constexpr std::size_t kSettingsRecordSize = 280;
inline constexpr std::uint32_t kSettingsVersion = 22;
inline constexpr const char* kSettingsResetMessage =
    "New Configuration Version Found.  Settings have been reset.  Check Com Port Setting.";

inline constexpr std::size_t kAlarmTableSize = 21;
inline constexpr int kMaxAlarms = 10;

// The alarm count and ten (hour, minute) pairs; hour bit 0x40 marks a menu alarm.
struct AlarmTableRecord {
  struct Alarm {
    std::uint8_t Hour = 0;
    std::uint8_t Minute = 0;
  };
  std::uint8_t Count = 0;
  Alarm Alarms[kMaxAlarms];
};

void EncodeAlarmTable(const AlarmTableRecord& table, std::uint8_t* bytes);  // 21 bytes
void DecodeAlarmTable(const std::uint8_t* bytes, AlarmTableRecord& table);  // 21 bytes

// SubjectIdType: low 7 bits the kind of ID asked for, bit 7 "Entry Required to Continue".
inline constexpr std::uint8_t kSubjectIdEntryRequired = 0x80;
// Options bits.
inline constexpr std::uint8_t kOptionDemographicsAtInit = 0x01;
inline constexpr std::uint8_t kOptionDemographicsAfterDownload = 0x02;

struct AppSettingsRecord {
  std::uint32_t Version = 0;           // 0
  std::uint8_t SubjectIdType = 0;      // 4
  std::uint8_t Options = 0;            // 5
  RecorderHeaderRecord Header;         // 6, 188 bytes
  PvtSettingsRecord PvtSettings;       // 194, 28 bytes
  AlarmTableRecord AlarmTable;         // 222, 21 bytes
  std::uint8_t Padding243 = 0;         // 243
  std::uint32_t RecorderModel = 0;     // 244: 0, 1 or 2
  std::int32_t CommPort = 0;           // 248: serial port index, -1 = IrDA
  std::uint32_t HostDeviceKind = 0;    // 252
  std::uint8_t WatchModeDurationCode = 0;  // 256
  std::uint8_t WatchModeSeconds = 0;   // 257
  std::uint8_t Padding258[2] = {};     // 258
  std::uint32_t BatteryRefusalMillivolts = 0;  // 260
  std::uint32_t BatteryWarningHours = 0;       // 264
  std::uint8_t DisableTimeDisplay = 0;  // 268
  std::uint8_t Padding269[3] = {};      // 269
  std::uint32_t JigCommPort = 0;        // 272
  std::uint8_t Reserved276[4] = {};     // 276
};

std::array<std::uint8_t, kSettingsRecordSize> EncodeAppSettings(const AppSettingsRecord& settings);
// Decodes the first count bytes (at most 280); fields beyond them keep their values.
void DecodeAppSettings(const std::uint8_t* bytes, std::size_t count, AppSettingsRecord& settings);

extern AppSettingsRecord AppSettings;

// Working copies of the settings.
extern PvtSettingsRecord PvtSettings;
extern AlarmTableRecord AlarmTable;
extern std::uint32_t RecorderModel;
extern std::int32_t SelectedCommPort;  // -1 = IrDA
extern std::uint32_t HostDeviceKind;   // non-zero: the Wasplet device kind
extern std::uint8_t WatchModeDurationCode;
extern std::uint8_t WatchModeSeconds;
extern std::uint8_t DisableTimeDisplay;
extern std::uint32_t JigCommPort;

// Writes the defaults into the fields that have one; padding and reserved bytes keep what
// they held.
void SetDefaultSettings(AppSettingsRecord& settings);
// Replaces the settings file of the program directory with the whole record. A file that
// cannot be written keeps what it held; the user is not told (the log is), the caller by
// false.
bool SaveSettings(const AppSettingsRecord& settings);
// Reads the settings file (defaults, written at once, when it is missing or of another
// version, the latter with a warning; defaults, with one line saying why, when another user
// may have written it) and copies the fields into their working copies.
void LoadSettings(AppSettingsRecord& settings);

}  // namespace lt
