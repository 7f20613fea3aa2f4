#pragma once
// The recorder's header and configuration record: 188 bytes, little-endian, no gaps. Its
// first 128 bytes are the header block that travels on every link, heads every memory
// image and image file and is stored as application area 0 of every data file; the
// settings file keeps all 188.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lt {

inline constexpr std::size_t kRecorderHeaderSize = 188;
inline constexpr std::size_t kHeaderBlockSize = 128;
inline constexpr std::size_t kPvtSettingsSize = 28;
inline constexpr std::uint32_t kMemoryPageSize = 512;

// Reaction-test (PVT) settings: the same 28 bytes in the header and in the settings file.
struct PvtSettingsRecord {
  char StudyName[10] = {};
  char ExperimenterInitials[4] = {};
  char SubjectInitials[4] = {};
  char SubjectIdNumber[5] = {};
  std::uint8_t MinInterval = 0;      // minimum inter-stimulus interval, seconds
  std::uint8_t MaxInterval = 0;      // maximum inter-stimulus interval, seconds
  std::uint8_t TrialLengthCode = 0;  // x 10 = seconds
  char Hand = 0;
  char Task = 0;
};

void EncodePvtSettings(const PvtSettingsRecord& record, std::uint8_t* bytes);  // 28 bytes
void DecodePvtSettings(const std::uint8_t* bytes, PvtSettingsRecord& record);  // 28 bytes

struct RecorderHeaderRecord {
  std::uint8_t Marker = 0;  // 'A' in a valid header
  std::uint32_t SerialNumber = 0;
  std::uint16_t FirmwareVersion = 0;
  std::uint16_t Reserved7 = 0;
  std::uint16_t BatteryRaw = 0;  // x 1.2 = millivolts, at download
  std::uint32_t ModeFlags = 0;
  std::uint16_t EpochTicks = 0;  // 1/32 s
  std::uint16_t StartDelayMinutes = 0;
  std::uint32_t StartTime = 0;  // recorder time
  char SubjectId[32] = {};      // optional layout code in the first byte
  std::uint8_t StatusBits = 0;
  std::uint8_t Reserved56[3] = {};
  std::uint16_t PageCount = 0;
  std::uint16_t LastPageBytes = 0;
  std::uint32_t SampleCount = 0;
  std::uint16_t BatteryHours = 0;
  PvtSettingsRecord PvtSettings;
  std::uint32_t AnalogFactor = 0;
  std::uint16_t StartBatteryRaw = 0;     // x 1.2 = millivolts, at start
  std::uint8_t Configuration[25] = {};   // bytes 103..127
  std::uint8_t ConfigurationExtension[60] = {};  // bytes 128..187, outside the header block
};

// The recorder header now in use: filled by the links, the image loader and the
// initialisation form; read by the decoders, the summaries and the exports.
extern RecorderHeaderRecord RecorderHeader;

std::array<std::uint8_t, kRecorderHeaderSize> EncodeRecorderHeader(const RecorderHeaderRecord& header);
// Decodes the first count bytes (at most 188) into the record; fields beyond them keep
// their values, so a 128-byte header block leaves the configuration extension alone.
void DecodeRecorderHeader(const std::uint8_t* bytes, std::size_t count, RecorderHeaderRecord& header);

// ModeFlags bits.
inline constexpr std::uint32_t kModeZcm = 0x1;
inline constexpr std::uint32_t kModeSleepMarker = 0x2;
inline constexpr std::uint32_t kModePim = 0x4;
inline constexpr std::uint32_t kModeLifeMeasures = 0x8;
inline constexpr std::uint32_t kModeTaggedRecords = 0x10;
inline constexpr std::uint32_t kModeAnalogX = 0x20;
inline constexpr std::uint32_t kModeAnalogXWideBand = 0x40;
inline constexpr std::uint32_t kModeAnalogZ = 0x80;
inline constexpr std::uint32_t kModeEventBeep = 0x100;
inline constexpr std::uint32_t kModeCountDownTimer = 0x1000;
inline constexpr std::uint32_t kModeEvents = 0x2000;
inline constexpr std::uint32_t kModeUserEntry = 0x4000;
inline constexpr std::uint32_t kModeStopWatch = 0x8000;
inline constexpr std::uint32_t kModeUserTimeEdit = 0x10000;
inline constexpr std::uint32_t kModeFirmwareLifeMeasures = 0x20000;
inline constexpr std::uint32_t kModeSteps = 0x40000;
inline constexpr std::uint32_t kModeManualAlarm = 0x80000;
inline constexpr std::uint32_t kModeLightSensor = 0x100000;
inline constexpr std::uint32_t kModeReactionTest = 0x400000;
inline constexpr std::uint32_t kModeScheduledAlarms = 0x800000;
inline constexpr std::uint32_t kModeCaseTemperature = 0x1000000;
inline constexpr std::uint32_t kModeBackLight = 0x2000000;
inline constexpr std::uint32_t kMode12HourDisplay = 0x8000000;
inline constexpr std::uint32_t kModeDateDisplay = 0x10000000;
inline constexpr std::uint32_t kModeEuropeanDate = 0x20000000;
inline constexpr std::uint32_t kModeOldLightSensor = 0x40000000;
inline constexpr std::uint32_t kModeSleepGoal = 0x80000000;

// StatusBits bits.
inline constexpr std::uint8_t kStatusMemoryFull = 0x08;
inline constexpr std::uint8_t kStatusBatteryGood = 0x02;

// Firmware generations, tested on the unsigned 16-bit FirmwareVersion.
inline bool FirmwareLacksTaggedRecords(std::uint16_t v) { return v < 312; }
inline bool FirmwareReadsTaggedAsUntagged(std::uint16_t v) { return v < 320; }
inline bool FirmwareMayHaveRawLifeMeasure(std::uint16_t v) { return v > 320; }
inline bool FirmwareMayHaveOldLight(std::uint16_t v) { return v > 547 && v < 1024; }
inline bool FirmwareMayHaveBatteryLightTemperature(std::uint16_t v) { return v > 37; }
inline bool FirmwareHasLaterLifeMeasures(std::uint16_t v) { return (v >= 561 && v <= 1535) || v >= 1582; }
inline bool FirmwareUsesOlderDecoder(std::uint16_t v) { return v < 1024; }
inline bool FirmwareUsesLaterLightCalibration(std::uint16_t v) { return v >= 1024 && v <= 1887; }
inline bool FirmwareHasScaledZcm(std::uint16_t v) { return v > 1887; }

// Epoch length in whole seconds.
inline std::uint32_t EpochSeconds(const RecorderHeaderRecord& h) { return h.EpochTicks >> 5; }
// Bytes of memory image that the header announces.
inline std::uint32_t ImageSizeBytes(const RecorderHeaderRecord& h) {
  return static_cast<std::uint32_t>(h.PageCount) * kMemoryPageSize + h.LastPageBytes;
}

// The largest image a header can announce.
inline constexpr std::uint32_t kMaxImageSizeBytes = 65535u * kMemoryPageSize + 65535u;

// Text forms: "%07i", "%02i%02i" (high byte, low byte), volts with "%4.3f".
std::string SerialNumberText(std::uint32_t serialNumber);
std::string FirmwareVersionText(std::uint16_t firmwareVersion);
std::string BatteryVoltsText(std::uint16_t batteryRaw);

enum class HeaderCheckResult { Ok, Corrupt, NoRecordingMode, Empty };

// The check every download link makes on a header that has just arrived, before any
// memory is read. Adjusts the mode bits and page count as older firmware needs; an empty
// memory (nothing stored yet, judged against the PC's local time) is Empty, otherwise a
// header with no page counts reads the whole memory (4096 pages).
HeaderCheckResult CheckRecorderHeader(RecorderHeaderRecord& header);

// Made by both decoders before any channel exists: a page count above 4094 or a zero
// sample count gives room for 524,288 epochs.
void RepairSampleCount(RecorderHeaderRecord& header);
inline constexpr std::uint32_t kRepairedSampleCount = 0x80000;

// The recording starts on the whole minute: (StartTime / 60 + StartDelayMinutes) x 60.
std::uint32_t RecordingStartSeconds(const RecorderHeaderRecord& header);

// SubjectId with a layout code (first byte 1..9) in front of its text.
struct SubjectIdParts {
  int layoutCode = 0;        // 0: plain text
  std::string text;          // the text after the code (the whole field when plain)
  std::string patientCode;   // codes 3 and 4: the first 4 characters of the text
  std::string patientName;   // code 2: the text; code 4: the text after the patient code
};
SubjectIdParts SplitSubjectId(const RecorderHeaderRecord& header);
// Moves the text after a layout code one byte to the left and zeroes the last byte, so
// SubjectId holds plain text. A plain SubjectId is left as it is.
void RemoveSubjectIdLayoutCode(RecorderHeaderRecord& header);

}  // namespace lt
