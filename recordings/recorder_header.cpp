/*
 * Converts the recorder header record to and from its 188-byte little-endian layout, checks and
 * adjusts a header that has just been downloaded, and derives texts, the start time and the
 * subject-id parts from it. Decoding runs through encoding: the record's own bytes are made first
 * and the incoming ones are laid over them, so a short input leaves the later fields as they were.
 * The check, the repair and the layout-code removal change the record passed to them in place.
 */
#include "recordings/recorder_header.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/text_format.h"
#include "recordings/byte_fields.h"
#include "recordings/recorder_time.h"

namespace lt {

// Each field starts at its member default, zero, until a link, loader or form fills it.
RecorderHeaderRecord RecorderHeader;

namespace {

// All N bytes of a fixed field are copied whether or not they end in a zero, so the field widths
// fix the offsets that follow: StudyName's 10 bytes end where ExperimenterInitials begins at
// offset 10.
template <std::size_t N>
void PutText(std::uint8_t* at, const char (&field)[N]) {
  std::memcpy(at, field, N);
}
template <std::size_t N>
void GetText(const std::uint8_t* at, char (&field)[N]) {
  std::memcpy(field, at, N);
}

}  // namespace

// The four texts (10, 4, 4 and 5 bytes) fill offsets 0..22, and five single bytes follow at
// 23..27, which gives the 28 bytes of the block.
void EncodePvtSettings(const PvtSettingsRecord& r, std::uint8_t* b) {
  PutText(b + 0, r.StudyName);
  PutText(b + 10, r.ExperimenterInitials);
  PutText(b + 14, r.SubjectInitials);
  PutText(b + 18, r.SubjectIdNumber);
  b[23] = r.MinInterval;
  b[24] = r.MaxInterval;
  b[25] = r.TrialLengthCode;
  b[26] = static_cast<std::uint8_t>(r.Hand);
  b[27] = static_cast<std::uint8_t>(r.Task);
}

void DecodePvtSettings(const std::uint8_t* b, PvtSettingsRecord& r) {
  GetText(b + 0, r.StudyName);
  GetText(b + 10, r.ExperimenterInitials);
  GetText(b + 14, r.SubjectInitials);
  GetText(b + 18, r.SubjectIdNumber);
  r.MinInterval = b[23];
  r.MaxInterval = b[24];
  r.TrialLengthCode = b[25];
  r.Hand = static_cast<char>(b[26]);
  r.Task = static_cast<char>(b[27]);
}

// The writes cover every byte from 0 to 187, so the zero fill matters only as a start. Multi-byte
// values go least significant byte first: a SerialNumber of 0x01020304 lands as 04 03 02 01 in
// bytes 1..4.
std::array<std::uint8_t, kRecorderHeaderSize> EncodeRecorderHeader(const RecorderHeaderRecord& h) {
  std::array<std::uint8_t, kRecorderHeaderSize> bytes{};
  std::uint8_t* b = bytes.data();
  b[0] = h.Marker;
  PutU32LE(b + 1, h.SerialNumber);
  PutU16LE(b + 5, h.FirmwareVersion);
  PutU16LE(b + 7, h.Reserved7);
  PutU16LE(b + 9, h.BatteryRaw);
  PutU32LE(b + 11, h.ModeFlags);
  PutU16LE(b + 15, h.EpochTicks);
  PutU16LE(b + 17, h.StartDelayMinutes);
  PutU32LE(b + 19, h.StartTime);
  PutText(b + 23, h.SubjectId);
  b[55] = h.StatusBits;
  std::memcpy(b + 56, h.Reserved56, sizeof h.Reserved56);
  PutU16LE(b + 59, h.PageCount);
  PutU16LE(b + 61, h.LastPageBytes);
  PutU32LE(b + 63, h.SampleCount);
  PutU16LE(b + 67, h.BatteryHours);
  EncodePvtSettings(h.PvtSettings, b + 69);
  PutU32LE(b + 97, h.AnalogFactor);
  PutU16LE(b + 101, h.StartBatteryRaw);
  std::memcpy(b + 103, h.Configuration, sizeof h.Configuration);
  std::memcpy(b + 128, h.ConfigurationExtension, sizeof h.ConfigurationExtension);
  return bytes;
}

void DecodeRecorderHeader(const std::uint8_t* bytes, std::size_t count, RecorderHeaderRecord& h) {
  // Overlay the bytes given on the record's own, then decode all fields from the result.
  std::array<std::uint8_t, kRecorderHeaderSize> all = EncodeRecorderHeader(h);
  // A count above 188 is clipped to 188. A count of 0 leaves the record unchanged, because every
  // field decodes back to its own encoded value.
  std::memcpy(all.data(), bytes, std::min(count, kRecorderHeaderSize));
  const std::uint8_t* b = all.data();
  h.Marker = b[0];
  h.SerialNumber = GetU32LE(b + 1);
  h.FirmwareVersion = GetU16LE(b + 5);
  h.Reserved7 = GetU16LE(b + 7);
  h.BatteryRaw = GetU16LE(b + 9);
  h.ModeFlags = GetU32LE(b + 11);
  h.EpochTicks = GetU16LE(b + 15);
  h.StartDelayMinutes = GetU16LE(b + 17);
  h.StartTime = GetU32LE(b + 19);
  GetText(b + 23, h.SubjectId);
  h.StatusBits = b[55];
  std::memcpy(h.Reserved56, b + 56, sizeof h.Reserved56);
  h.PageCount = GetU16LE(b + 59);
  h.LastPageBytes = GetU16LE(b + 61);
  h.SampleCount = GetU32LE(b + 63);
  h.BatteryHours = GetU16LE(b + 67);
  DecodePvtSettings(b + 69, h.PvtSettings);
  h.AnalogFactor = GetU32LE(b + 97);
  h.StartBatteryRaw = GetU16LE(b + 101);
  std::memcpy(h.Configuration, b + 103, sizeof h.Configuration);
  std::memcpy(h.ConfigurationExtension, b + 128, sizeof h.ConfigurationExtension);
}

// Seven decimal digits with leading zeros: 12345 gives "0012345".
std::string SerialNumberText(std::uint32_t serialNumber) {
  return FormatText("%07i", static_cast<int>(serialNumber));
}

// The high and low bytes are printed as two decimal numbers: 0x0312 gives "03" and "18", so
// "0318".
std::string FirmwareVersionText(std::uint16_t firmwareVersion) {
  return FormatText("%02i%02i", firmwareVersion >> 8, firmwareVersion & 0xFF);
}

// Raw x 1.2 gives millivolts and x 0.001 gives volts: a raw value of 2500 prints "3.000".
std::string BatteryVoltsText(std::uint16_t batteryRaw) {
  return FormatText("%4.3f", batteryRaw * 1.2 * 0.001);
}

// The record is changed in place: a second call on the same header would decrement a non-zero
// PageCount again. Corrupt is tested before the mode flags, and firmware below 312 keeps its page
// count.
HeaderCheckResult CheckRecorderHeader(RecorderHeaderRecord& h) {
  if (h.Marker != 'A') return HeaderCheckResult::Corrupt;
  if (h.ModeFlags == 0) return HeaderCheckResult::NoRecordingMode;
  if (FirmwareLacksTaggedRecords(h.FirmwareVersion))
    h.ModeFlags &= ~kModeTaggedRecords;
  else if (h.PageCount != 0)
    --h.PageCount;
  // With no page counts, the start is compared with the present in recorder seconds. A StartTime
  // of 1000 with a 5-minute delay gives 1300, and while 1300 is still ahead of the present nothing
  // has been stored.
  if (h.PageCount == 0 && h.LastPageBytes == 0) {
    const std::uint32_t start = static_cast<std::uint32_t>(h.StartDelayMinutes) * 60u + h.StartTime;
    const LocalDateTime now = clock().now();
    const std::uint32_t present = DateTimeToSeconds(now.hour, now.minute, now.second, now.day, now.month, now.year);
    if (start > present) return HeaderCheckResult::Empty;
    h.PageCount = 4096;
  }
  return HeaderCheckResult::Ok;
}

// A non-zero sample count with at most 4094 pages is kept as it is.
void RepairSampleCount(RecorderHeaderRecord& h) {
  if (h.PageCount > 4094 || h.SampleCount == 0) h.SampleCount = kRepairedSampleCount;
}

// Seconds are cut off before the delay is added: a StartTime of 125 with a delay of 2 gives (2 +
// 2) x 60 = 240. CheckRecorderHeader adds the delay without this rounding.
std::uint32_t RecordingStartSeconds(const RecorderHeaderRecord& h) {
  return (h.StartTime / 60u + h.StartDelayMinutes) * 60u;
}

SubjectIdParts SplitSubjectId(const RecorderHeaderRecord& h) {
  SubjectIdParts parts;
  const auto first = static_cast<std::uint8_t>(h.SubjectId[0]);
  // A first byte of 0 or above 9 marks plain text. Codes 1 and 5..9 fill only text.
  if (first < 1 || first > 9) {
    parts.text = FieldText(h.SubjectId);
    return parts;
  }
  parts.layoutCode = first;
  parts.text = FieldText(h.SubjectId + 1, sizeof h.SubjectId - 1);
  switch (parts.layoutCode) {
    case 2:
      parts.patientName = parts.text;
      break;
    case 3:
      parts.patientCode = parts.text.substr(0, 4);
      break;
    case 4:
      parts.patientCode = parts.text.substr(0, 4);
      // Code 4 with the text "AB12Smith" gives the code "AB12" and the name "Smith". A text
      // shorter than four characters becomes the whole code.
      parts.patientName = parts.text.size() > 4 ? parts.text.substr(4) : std::string();
      break;
    default:
      break;
  }
  return parts;
}

// This uses the same 1..9 test as SplitSubjectId. Because the code is gone afterwards,
// SplitSubjectId has to run first.
void RemoveSubjectIdLayoutCode(RecorderHeaderRecord& h) {
  const auto first = static_cast<std::uint8_t>(h.SubjectId[0]);
  if (first < 1 || first > 9) return;
  std::memmove(h.SubjectId, h.SubjectId + 1, sizeof h.SubjectId - 1);
  h.SubjectId[sizeof h.SubjectId - 1] = '\0';
}

}  // namespace lt
