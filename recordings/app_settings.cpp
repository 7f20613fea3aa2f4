#include "recordings/app_settings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files/bounded_file.h"
#include "platform/files/file_replace.h"
#include "platform/ui.h"
#include "recordings/byte_fields.h"
#include "recordings/directories.h"
#include "recordings/logger.h"

namespace lt {

AppSettingsRecord AppSettings;
PvtSettingsRecord PvtSettings;
AlarmTableRecord AlarmTable;
std::uint32_t RecorderModel = 0;
std::int32_t SelectedCommPort = -1;
std::uint32_t HostDeviceKind = 0;
std::uint8_t WatchModeDurationCode = 0;
std::uint8_t WatchModeSeconds = 0;
std::uint8_t DisableTimeDisplay = 0;
std::uint32_t JigCommPort = 0;

void EncodeAlarmTable(const AlarmTableRecord& table, std::uint8_t* bytes) {
  bytes[0] = table.Count;
  for (int i = 0; i < kMaxAlarms; ++i) {
    bytes[1 + 2 * i] = table.Alarms[i].Hour;
    bytes[2 + 2 * i] = table.Alarms[i].Minute;
  }
}

void DecodeAlarmTable(const std::uint8_t* bytes, AlarmTableRecord& table) {
  table.Count = bytes[0];
  for (int i = 0; i < kMaxAlarms; ++i) {
    table.Alarms[i].Hour = bytes[1 + 2 * i];
    table.Alarms[i].Minute = bytes[2 + 2 * i];
  }
}

std::array<std::uint8_t, kSettingsRecordSize> EncodeAppSettings(const AppSettingsRecord& s) {
  std::array<std::uint8_t, kSettingsRecordSize> bytes{};
  std::uint8_t* b = bytes.data();
  PutU32LE(b + 0, s.Version);
  b[4] = s.SubjectIdType;
  b[5] = s.Options;
  const auto header = EncodeRecorderHeader(s.Header);
  std::memcpy(b + 6, header.data(), header.size());
  EncodePvtSettings(s.PvtSettings, b + 194);
  EncodeAlarmTable(s.AlarmTable, b + 222);
  b[243] = s.Padding243;
  PutU32LE(b + 244, s.RecorderModel);
  PutU32LE(b + 248, static_cast<std::uint32_t>(s.CommPort));
  PutU32LE(b + 252, s.HostDeviceKind);
  b[256] = s.WatchModeDurationCode;
  b[257] = s.WatchModeSeconds;
  std::memcpy(b + 258, s.Padding258, sizeof s.Padding258);
  PutU32LE(b + 260, s.BatteryRefusalMillivolts);
  PutU32LE(b + 264, s.BatteryWarningHours);
  b[268] = s.DisableTimeDisplay;
  std::memcpy(b + 269, s.Padding269, sizeof s.Padding269);
  PutU32LE(b + 272, s.JigCommPort);
  std::memcpy(b + 276, s.Reserved276, sizeof s.Reserved276);
  return bytes;
}

void DecodeAppSettings(const std::uint8_t* bytes, std::size_t count, AppSettingsRecord& s) {
  // Overlay the bytes given on the record's own, then decode all fields from the result.
  std::array<std::uint8_t, kSettingsRecordSize> all = EncodeAppSettings(s);
  std::memcpy(all.data(), bytes, std::min(count, kSettingsRecordSize));
  const std::uint8_t* b = all.data();
  s.Version = GetU32LE(b + 0);
  s.SubjectIdType = b[4];
  s.Options = b[5];
  DecodeRecorderHeader(b + 6, kRecorderHeaderSize, s.Header);
  DecodePvtSettings(b + 194, s.PvtSettings);
  DecodeAlarmTable(b + 222, s.AlarmTable);
  s.Padding243 = b[243];
  s.RecorderModel = GetU32LE(b + 244);
  s.CommPort = static_cast<std::int32_t>(GetU32LE(b + 248));
  s.HostDeviceKind = GetU32LE(b + 252);
  s.WatchModeDurationCode = b[256];
  s.WatchModeSeconds = b[257];
  std::memcpy(s.Padding258, b + 258, sizeof s.Padding258);
  s.BatteryRefusalMillivolts = GetU32LE(b + 260);
  s.BatteryWarningHours = GetU32LE(b + 264);
  s.DisableTimeDisplay = b[268];
  std::memcpy(s.Padding269, b + 269, sizeof s.Padding269);
  s.JigCommPort = GetU32LE(b + 272);
  std::memcpy(s.Reserved276, b + 276, sizeof s.Reserved276);
}

void SetDefaultSettings(AppSettingsRecord& s) {
  s.Version = kSettingsVersion;
  s.SubjectIdType = 1;
  s.Options = 0;
  s.Header = RecorderHeaderRecord{};
  s.Header.ModeFlags = 0x201D;
  s.Header.EpochTicks = 1920;
  s.PvtSettings = PvtSettingsRecord{};
  SetFieldText(s.PvtSettings.StudyName, "Demo");
  SetFieldText(s.PvtSettings.ExperimenterInitials, "KVX");
  SetFieldText(s.PvtSettings.SubjectInitials, "KVX");
  SetFieldText(s.PvtSettings.SubjectIdNumber, "1234");
  s.PvtSettings.MinInterval = 2;
  s.PvtSettings.MaxInterval = 10;
  s.PvtSettings.TrialLengthCode = 6;
  s.PvtSettings.Hand = 'R';
  s.PvtSettings.Task = 'V';
  s.AlarmTable = AlarmTableRecord{};
  s.RecorderModel = 1;
  s.CommPort = -1;
  s.HostDeviceKind = 0;
  s.WatchModeDurationCode = 0x20;
  s.WatchModeSeconds = 2;
  s.BatteryRefusalMillivolts = 2730;
  s.BatteryWarningHours = 480;
  s.DisableTimeDisplay = 0;
  s.JigCommPort = 0;
}

bool SaveSettings(const AppSettingsRecord& settings) {
  ChdirProgramDir();
  const auto bytes = EncodeAppSettings(settings);
  // A settings file that is no regular file is left alone; one that cannot be replaced
  // keeps the settings it held.
  if (ReplaceFile(kSettingsFileName, bytes.data(), bytes.size())) return true;
  DebugLog.Log(std::string("Could not Write File ") + kSettingsFileName, 1);
  return false;
}

void LoadSettings(AppSettingsRecord& settings) {
  ChdirProgramDir();
  // The record's bytes from the head of a regular file; a folder, a device or a pipe of that
  // name reads as nothing (and is never waited on). A file another user may have written is
  // not used: the defaults stand (the user was told why), and the file is left as it is.
  const FileReadResult file = ReadFileHead(kSettingsFileName, kSettingsRecordSize, FileCheck::Steering);
  if (file.error == FileReadError::CannotOpen) {
    SetDefaultSettings(settings);
    SaveSettings(settings);
  } else if (file.error == FileReadError::Untrusted) {
    SetDefaultSettings(settings);
  } else {
    const std::vector<std::uint8_t>& bytes = file.bytes;
    const std::size_t count = bytes.size();
    // A version-22 file shorter than the record is taken as far as it goes; a file too
    // short to hold the version word is of no known version.
    if (count >= 4 && GetU32LE(bytes.data()) == kSettingsVersion) {
      DecodeAppSettings(bytes.data(), count, settings);
    } else {
      SetDefaultSettings(settings);
      SaveSettings(settings);
      MessageDlg(kSettingsResetMessage, MessageKind::Warning, MessageButtons::Ok);
    }
  }
  HostDeviceKind = settings.HostDeviceKind;
  SelectedCommPort = settings.CommPort;
  RecorderHeader = settings.Header;
  WatchModeDurationCode = settings.WatchModeDurationCode;
  WatchModeSeconds = settings.WatchModeSeconds;
  PvtSettings = settings.PvtSettings;
  AlarmTable = settings.AlarmTable;
  RecorderModel = settings.RecorderModel;
  JigCommPort = settings.JigCommPort;
  DisableTimeDisplay = settings.DisableTimeDisplay;
}

}  // namespace lt
