/*
 * Holds the simulated recorder as a raw header block plus a memory image, and builds one in three
 * ways: from a seeded pseudo-random pattern, from given memory, or from an image file. Header
 * fields are changed through decode and encode round trips, with headerRecord and setHeaderRecord.
 * The page count a header reports is always set by ReportedPageCount, so it matches how the
 * recorder's firmware counts pages.
 */
#include "tools/recsim/recorder.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "recordings/byte_fields.h"

namespace lt::recsim {

RecorderHeaderRecord Recorder::headerRecord() const {
  RecorderHeaderRecord record;
  DecodeRecorderHeader(header.data(), header.size(), record);
  return record;
}

void Recorder::setHeaderRecord(const RecorderHeaderRecord& record) {
  const auto bytes = EncodeRecorderHeader(record);
  std::copy_n(bytes.begin(), header.size(), header.begin());
}

std::array<std::uint8_t, kMemoryPageSize> Recorder::page(std::size_t n) const {
  std::array<std::uint8_t, kMemoryPageSize> bytes;
  // Bytes past the end of memory read as 0xFF, so a partial last page is padded and a page beyond
  // the image is all 0xFF.
  bytes.fill(0xFF);
  const std::size_t first = n * kMemoryPageSize;
  if (first < memory.size())
    std::copy_n(memory.begin() + static_cast<std::ptrdiff_t>(first),
                std::min<std::size_t>(kMemoryPageSize, memory.size() - first), bytes.begin());
  return bytes;
}

namespace {

// The page count as the recorder's firmware reports it for this many full pages.
std::uint16_t ReportedPageCount(std::uint16_t firmwareVersion, std::uint32_t fullPages) {
  // For firmware that counts the page in progress, 8 full pages are reported as 9. The result is
  // capped at 0xFFFF to fit the 16-bit field.
  const std::uint32_t reported = FirmwareLacksTaggedRecords(firmwareVersion) ? fullPages : fullPages + 1;
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(reported, 0xFFFF));
}

}  // namespace

Recorder RecorderWithMemory(RecorderHeaderRecord header, std::vector<std::uint8_t> memory) {
  // For example, 4196 bytes of memory give 8 full pages and LastPageBytes 100.
  const auto fullPages = static_cast<std::uint32_t>(memory.size() / kMemoryPageSize);
  header.PageCount = ReportedPageCount(header.FirmwareVersion, fullPages);
  header.LastPageBytes = static_cast<std::uint16_t>(memory.size() % kMemoryPageSize);
  Recorder recorder;
  recorder.setHeaderRecord(header);
  recorder.memory = std::move(memory);
  return recorder;
}

Recorder GenerateRecorder(const RecorderSpec& spec) {
  RecorderHeaderRecord h;
  h.Marker = 'A';
  h.SerialNumber = spec.serialNumber;
  h.FirmwareVersion = spec.firmwareVersion;
  h.BatteryRaw = 2500;
  h.ModeFlags = spec.modeFlags;
  h.EpochTicks = spec.epochTicks;
  h.StartDelayMinutes = spec.startDelayMinutes;
  h.StartTime = spec.startTime;
  SetFieldText(h.SubjectId, spec.subjectId);
  h.StatusBits = kStatusBatteryGood;
  h.PageCount = ReportedPageCount(spec.firmwareVersion, spec.fullPages);
  h.LastPageBytes = spec.lastPageBytes;
  // Two bytes a sample, so 8 full pages announce 2048 samples; the bytes of the last page are not
  // counted.
  h.SampleCount = spec.fullPages * kMemoryPageSize / 2;
  h.BatteryHours = 100;
  h.StartBatteryRaw = 2600;

  Recorder recorder;
  recorder.setHeaderRecord(h);
  // 8 full pages and 100 last bytes give 4196 bytes of memory.
  recorder.memory.resize(static_cast<std::size_t>(spec.fullPages) * kMemoryPageSize + spec.lastPageBytes);
  // A small linear congruential generator: the same seed gives the same memory everywhere.
  std::uint32_t state = spec.seed;
  for (std::uint8_t& byte : recorder.memory) {
    state = state * 1664525u + 1013904223u;
    // Only the top byte of the state is kept, because the low bits of such a generator repeat with
    // short periods.
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return recorder;
}

bool LoadRecorderImageFile(const std::string& path, Recorder& recorder, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.size() < kHeaderBlockSize) {
    error = path + " is shorter than a header block";
    return false;
  }
  Recorder loaded;
  std::copy_n(bytes.begin(), kHeaderBlockSize, loaded.header.begin());
  RecorderHeaderRecord h = loaded.headerRecord();
  // The size comes from the header just read. Bytes in the file beyond that size are ignored.
  const std::size_t size = ImageSizeBytes(h);
  if (bytes.size() - kHeaderBlockSize < size) {
    error = path + " holds less image than its header announces";
    return false;
  }
  loaded.memory.assign(bytes.begin() + kHeaderBlockSize, bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderBlockSize + size));
  // The file's header stores the count as the program keeps it, so the firmware's extra page is
  // added back before serving.
  h.PageCount = ReportedPageCount(h.FirmwareVersion, h.PageCount);
  loaded.setHeaderRecord(h);
  // The caller's recorder is replaced only after every check has passed; on failure it is left as
  // it was.
  recorder = std::move(loaded);
  error.clear();
  return true;
}

}  // namespace lt::recsim
