/*
 * Imports the wireless recorder's binary activity file into the open recording. The file is read
 * within a size bound, parsed, and its start time and record count are checked. Only after every
 * check passes are the charts closed, the header record updated and a new recording started.
 * Channels take the first two or five entries of kChannels. Each channel's words are converted and
 * appended one channel at a time through a single reused value buffer.
 */
#include "recordings/import/wireless_file_import.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/files/bounded_file.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "recordings/import/import_channels.h"
#include "recordings/import/import_dialog.h"
#include "recordings/import/import_messages.h"
#include "recordings/import/import_time.h"
#include "recordings/recorder_header.h"

namespace lt {

namespace {

constexpr std::array<ImportChannelSpec, 5> kChannels{{
    {"ZCM", "Zero Crossing", 8, kClassAutoRange, 1, 512.0f},
    {"Light ", "Light", 15, kClassFixedRange, 1, 1000.0f},
    {"PIM", "PIM", 14, kClassAutoRange, 1, 20000.0f},
    {"Temp", "Case Temperature (Delta)", 43, kClassAutoRange, 1, 120.0f},
    {"Event", "Events", 6, kClassAutoRange, 1, 8.0f},
}};

// The status the newer layout's flags give: battery good unless flagged low, memory full
// only when flagged so.
void SetHeaderFromNewerLayout(const WirelessFile& file) {
  // The memory-full bit is cleared first, so a bit set in the global header before this import
  // does not survive a file whose flags lack it.
  RecorderHeader.StatusBits &= static_cast<std::uint8_t>(~kStatusMemoryFull);
  RecorderHeader.StatusBits |= kStatusBatteryGood;
  RecorderHeader.BatteryRaw = 2500;
  if (file.flags & kWirelessBatteryLow) {
    RecorderHeader.StatusBits &= static_cast<std::uint8_t>(~kStatusBatteryGood);
    RecorderHeader.BatteryRaw = 0;
  }
  if (file.flags & kWirelessMemoryFull) RecorderHeader.StatusBits |= kStatusMemoryFull;
  // Days times 24 is capped to fit the u16 field: for example, 3000 days gives 72000 hours, which
  // is stored as 65535.
  const unsigned hours = file.days * 24u;
  RecorderHeader.BatteryHours = static_cast<std::uint16_t>(std::min(hours, 65535u));
}

float ChannelValue(int channel, std::uint16_t raw) {
  switch (channel) {
    case 2: return WirelessPimValue(raw);
    case 3: return WirelessTemperatureFahrenheit(raw);
    default: return static_cast<float>(raw);
  }
}

}  // namespace

int ReadWirelessFile(const std::string& path) {
  const FileReadResult read = ReadBoundedFile(path, MaxWirelessFileBytes());
  if (!read.ok()) return RefuseImport(FileReadErrorText(read.error));
  const auto parsed = ParseWirelessFile(read.bytes);
  if (!parsed.value) return RefuseImport(parsed.error);
  const WirelessFile& file = *parsed.value;
  const auto start = UnixSecondsToRecorderTime(file.startUnixSeconds);
  if (!start) return RefuseImport(kBadStartText);

  // Never more than the file's own 32-bit N.
  const auto records = static_cast<std::uint32_t>(file.recordCount());
  // A file holding fewer whole records than it declares is still imported with the records it has;
  // the shortfall is only logged.
  if (records < file.declaredRecords) LogShortFile(path, records, file.declaredRecords);
  if (RefuseOversizedImport(file.wordsPerRecord, records)) return -1;

  // Every refusal above returns before this point, so a refused file leaves the recording and the
  // header record untouched.
  appServices().CloseGraphs();
  if (file.layout == WirelessLayout::Newer) SetHeaderFromNewerLayout(file);
  RecorderHeader.SerialNumber = file.serialNumber;

  StartImportedRecording(kWirelessTitle, kWirelessIdentification, *start);
  const ImportDeviceTexts texts{"KVX", kWirelessDeviceText, std::to_string(file.serialNumber), "BLE",
                                kWirelessDeviceText};
  const auto channels = static_cast<std::size_t>(file.wordsPerRecord);
  AddImportChannels(std::span(kChannels).first(channels), texts, file.epochSeconds, records);

  std::vector<float> values(records);
  for (int c = 0; c < file.wordsPerRecord; ++c) {
    // Channels 2 and 3 get the PIM and temperature conversions; those indices only occur when
    // records have five words.
    for (std::uint32_t r = 0; r < records; ++r) values[r] = ChannelValue(c, file.word(r, c));
    DataManager.AppendChannelData(c, records, values.data());
  }
  // For example, a 60 s epoch and 1440 records give 86400 s.
  DataManager.duration = file.epochSeconds * records;
  return 0;
}

void ImportWirelessFile() {
  const auto path = AskForImportFile("BLE binary file|*.bin", "*.bin");
  if (!path) return;
  // A refused file has already been reported with a message, so nothing further is shown.
  if (ReadWirelessFile(*path) != 0) return;
  appServices().ShowFileSummary();
  appServices().SaveCommand();
  appServices().ShowGraphs();
}

}  // namespace lt
