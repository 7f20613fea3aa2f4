/*
 * Imports an NXR-logger file in two calls that must come in this order: ReadNxrLoggerFile fills
 * the shared NxrFileHeader and RecorderImage, and BuildRecordingFromNxrLogger reads both to
 * replace the recording. Each record becomes one epoch of the five channels in kChannels,
 * converted by ChannelValues in the same order. Every check that can refuse runs before the graphs
 * are closed and the recording is replaced.
 */
#include "recordings/import/nxr_logger_import.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "platform/files/bounded_file.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/import/import_channels.h"
#include "recordings/import/import_messages.h"
#include "recordings/import/import_time.h"

namespace lt {

NxrFileHeaderRecord NxrFileHeader;

namespace {

constexpr std::uint32_t kEpochSeconds = 60;

// Columns: tag, description, type, class, auxCode, display maximum; row c becomes channel c, so
// the order must match ChannelValues.
constexpr std::array<ImportChannelSpec, 5> kChannels{{
    {"ZCM", "Zero Crossing", 8, kClassAutoRange, 1, 512.0f},
    {"PERF", "Performance Channel", 17, kClassAutoRange, 1, 100.0f},
    {"SLEEP", "Sleep Channel", 9, kClassTwoState, 2, 1.0f},
    {"ONWS", "On Wrist", 58, kClassAutoRange, 1, 1.0f},
    {"SBLK", "Sleep Block", 9, kClassTwoState, 2, 1.0f},
}};

// The five channel values of one record, in channel order.
std::array<float, 5> ChannelValues(const NxrRecord& r) {
  // Performance is stored in tenths, so 853 becomes 85.3; a negative on-wrist value counts as on
  // wrist (1), and the sleep block is 1 for any value from 0 up and 0 for negatives.
  return {
      static_cast<float>(r.activity),
      static_cast<float>(0.1 * r.performanceTenths),
      static_cast<float>(r.sleep),
      r.onWrist < 0 ? 1.0f : static_cast<float>(r.onWrist),
      r.sleepBlock >= 0 ? 1.0f : 0.0f,
  };
}

}  // namespace

int ReadNxrLoggerFile(const std::string& path) {
  FileReadResult file = ReadBoundedFile(path, MaxNxrFileBytes());
  if (!file.ok()) return RefuseImport(FileReadErrorText(file.error));
  std::vector<std::uint8_t>& bytes = file.bytes;
  if (bytes.size() < kNxrHeaderBytes) return RefuseImport(kShortHeaderText);
  NxrFileHeader = ParseNxrFileHeader(std::span<const std::uint8_t, kNxrHeaderBytes>(bytes.data(), kNxrHeaderBytes));
  bytes.erase(bytes.begin(), bytes.begin() + kNxrHeaderBytes);
  RecorderImage = std::move(bytes);
  return 0;
}

int BuildRecordingFromNxrLogger() {
  // Milliseconds are cut to whole seconds, so a start of 1500 ms becomes second 1.
  const auto start = UnixSecondsToRecorderTime(static_cast<std::int64_t>(NxrFileHeader.startMs / 1000));
  if (!start) return RefuseImport(kBadStartText);
  const auto records = static_cast<std::uint32_t>(std::min<std::size_t>(
      NxrRecordsPresent(NxrFileHeader, RecorderImage.size()), std::numeric_limits<std::uint32_t>::max()));
  if (records < NxrFileHeader.count) LogShortFile("the NXR-logger file", records, NxrFileHeader.count);
  if (RefuseOversizedImport(static_cast<int>(kChannels.size()), records)) return -1;

  appServices().CloseGraphs();
  StartImportedRecording(kNxrTitle, kNxrIdentification, *start);
  AddImportChannels(kChannels, ImportDeviceTexts{"KVX", "NXR-logger", "00000", "0000", kNxrHardwareText},
                    kEpochSeconds, records);
  // Values are gathered per channel because AppendChannelData takes one channel's values as one
  // contiguous array.
  std::array<std::vector<float>, kChannels.size()> values;
  for (auto& v : values) v.resize(records);
  for (std::uint32_t k = 0; k < records; ++k) {
    const auto row = ChannelValues(NxrRecordAt(RecorderImage, k));
    for (std::size_t c = 0; c < row.size(); ++c) values[c][k] = row[c];
  }
  for (std::size_t c = 0; c < values.size(); ++c)
    DataManager.AppendChannelData(static_cast<int>(c), records, values[c].data());
  DataManager.duration = records * kEpochSeconds;
  return 0;
}

}  // namespace lt
