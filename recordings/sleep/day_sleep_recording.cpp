/*
 * Stores, reads and builds a 24-hour sleep recording from a recorder header and two minute maps.
 * The file is the 188-byte header followed by the recorder map and then the sleep map. Decoding
 * checks both maps before writing any output, so a rejected file leaves the header and the maps as
 * they were. BuildDaySleepRecording turns RecorderHeader, RecorderMinuteMap and SleepMinuteMap
 * into a fresh two-channel recording with one value per minute. It also rewrites the shared header
 * and DemogRecord, so the header has to be loaded before it runs.
 */
#include "recordings/sleep/day_sleep_recording.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files/bounded_file.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/demographics.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/sleep_channel_roles.h"

namespace lt {

namespace {

constexpr const char* kRecorderHardwareText = "Kinerecorder Processor Board";

ChannelHeader DayChannel(const ChannelHeader& base, const char* tag, const char* description, std::uint16_t type,
                         std::uint16_t channelClass, std::uint16_t auxCode, float displayMax) {
  // The maker, serial, firmware, hardware, device and epoch fields come from base, so both
  // channels share them.
  ChannelHeader h = base;
  CopyFixedText(h.tag, tag);
  CopyFixedText(h.description, description);
  h.type = type;
  h.channelClass = channelClass;
  h.auxCode = auxCode;
  h.displayMax = displayMax;
  h.rangeFlag = 1;
  return h;
}

}  // namespace

std::array<std::uint8_t, kDaySleepFileSize> EncodeDaySleepFile(const RecorderHeaderRecord& header,
                                                                const MinuteMap24h& recorderMap,
                                                                const MinuteMap24h& sleepMap) {
  std::array<std::uint8_t, kDaySleepFileSize> bytes{};
  const auto head = EncodeRecorderHeader(header);
  // All 188 bytes are written, configuration extension included.
  std::copy(head.begin(), head.end(), bytes.begin());
  WriteMinuteMapBytes(recorderMap, bytes.data() + kRecorderHeaderSize);
  WriteMinuteMapBytes(sleepMap, bytes.data() + kRecorderHeaderSize + kMinuteMapBytes);
  return bytes;
}

bool DecodeDaySleepFile(const std::uint8_t* bytes, std::size_t size, RecorderHeaderRecord& header,
                        MinuteMap24h& recorderMap, MinuteMap24h& sleepMap) {
  // Only the exact size is accepted; a longer or shorter file is rejected before any field is
  // read.
  if (size != kDaySleepFileSize) return false;
  const MinuteMap24h recorder = ReadMinuteMapBytes(bytes + kRecorderHeaderSize);
  const MinuteMap24h sleep = ReadMinuteMapBytes(bytes + kRecorderHeaderSize + kMinuteMapBytes);
  if (!MinuteMapIsSound(recorder) || !MinuteMapIsSound(sleep)) return false;
  // The header is decoded only after both maps are found sound.
  DecodeRecorderHeader(bytes, kRecorderHeaderSize, header);
  recorderMap = recorder;
  sleepMap = sleep;
  return true;
}

DaySleepFileRead ReadDaySleepFile(const std::string& path, RecorderHeaderRecord& header,
                                  MinuteMap24h& recorderMap, MinuteMap24h& sleepMap) {
  const FileReadResult file = ReadBoundedFile(path, kDaySleepFileSize);
  // A file that cannot be opened gives the default result instead of a message that names the
  // file, as the other failures do.
  if (file.error == FileReadError::CannotOpen) return {};
  if (!file.ok()) return {false, std::string(kDaySleepFileName) + ": " + FileReadErrorText(file.error)};
  if (!DecodeDaySleepFile(file.bytes.data(), file.bytes.size(), header, recorderMap, sleepMap))
    return {false, std::string(kDaySleepFileName) + " is not a day sleep file"};
  return {true, {}};
}

// Unlike the header, this reply is big-endian: the write index sits at 0, the wrap counter at 2,
// the fill count at 4, the bits from 6, and one spare byte follows them. Fields that the reply
// does not carry keep map's values, and map changes only when the result is sound.
bool ReadRecorderMinuteMapReply(const std::uint8_t* reply, MinuteMap24h& map) {
  MinuteMap24h read = map;
  read.writeIndex = GetU16BE(reply);
  read.wrapCounter = GetU16BE(reply + 2);
  read.fillCount = GetU16BE(reply + 4);
  std::copy(reply + 6, reply + 6 + read.bits.size(), read.bits.begin());
  read.spare[0] = reply[6 + read.bits.size()];
  if (!MinuteMapIsSound(read)) return false;
  map = read;
  return true;
}

void BuildDaySleepRecording() {
  DemogClear(DemogRecord);
  // The parts are taken while the layout code is still in the first byte; the removal follows.
  const SubjectIdParts id = SplitSubjectId(RecorderHeader);
  if (!id.patientName.empty()) CopyFixedText(DemogRecord.pname, id.patientName);
  if (!id.patientCode.empty()) CopyFixedText(DemogRecord.pcode, id.patientCode);
  RemoveSubjectIdLayoutCode(RecorderHeader);

  const LocalDateTime now = clock().now();
  RecorderHeader.SampleCount = kMinutesPerDay;
  // 1920 ticks of 1/32 s are 60 s, so EpochSeconds gives one-minute epochs below.
  RecorderHeader.EpochTicks = 1920;
  RecorderHeader.StartTime = DateTimeToSeconds(now.hour, now.minute, now.second, now.day, now.month, now.year);
  // The recording ends at the present: it starts one day (86400 s) before the StartTime just set.
  DataManager.InitDataManager("24 hour sleep data", FieldText(RecorderHeader.SubjectId),
                              RecorderHeader.StartTime - 86400);

  ChannelHeader base;
  CopyFixedText(base.maker, "KVX");
  CopyFixedText(base.serial, SerialNumberText(RecorderHeader.SerialNumber));
  CopyFixedText(base.firmware, FirmwareVersionText(RecorderHeader.FirmwareVersion));
  CopyFixedText(base.hardware, kRecorderHardwareText);
  CopyFixedText(base.device, "Amp = 0");
  base.epochCount = kMinutesPerDay;
  base.epochLength = EpochSeconds(RecorderHeader);
  DataManager.AddChannel(DayChannel(base, "SLEEP", "Sleep Channel", kTypeDaySleep, kClassTwoState, 2, 1.0f),
                         kMinutesPerDay);
  DataManager.AddChannel(
      DayChannel(base, "FWLM", "Firmware LM", kTypeFirmwareLifeMeasure, kClassAutoRange, 1, 10000.0f),
      kMinutesPerDay);

  for (int i = 0; i < kMinutesPerDay; ++i) {
    const float sleep = MinuteMapTest(SleepMinuteMap, i) ? 1.0f : 0.0f;
    // 10000 for an on-wrist minute matches the channel's display maximum.
    const float onWrist = MinuteMapTest(RecorderMinuteMap, i) ? 10000.0f : 0.0f;
    // Each pass appends one value to each channel, in channel order 0 then 1.
    DataManager.AppendChannelData(0, 1, &sleep);
    DataManager.AppendChannelData(1, 1, &onWrist);
  }
}

}  // namespace lt
