#include "recordings/import/heart_rate_import.h"

#include <algorithm>
#include <string_view>

#include "platform/files/bounded_file.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "recordings/import/heart_rate_file.h"
#include "recordings/import/import_channels.h"
#include "recordings/import/import_messages.h"
#include "recordings/import/import_time.h"
#include "recordings/recording_budget.h"

namespace lt {

namespace {

constexpr std::uint32_t kSlotSeconds = 60;
constexpr ImportChannelSpec kHeartRateChannel{"HR", "Heart Rate", kTypeHeartRate, kClassAutoRange, 1, 200.0f};

// The last heart-rate channel there, or -1.
int LastHeartRateChannel() {
  for (int k = std::min<int>(DataManager.channelCount, kMaxChannels) - 1; k >= 0; --k)
    if (DataManager.channels[static_cast<std::size_t>(k)].header.type == kTypeHeartRate) return k;
  return -1;
}

// The recording with a heart-rate channel of epochs in place of the one there (when there is one).
RecordingSize WithHeartRate(int there, std::uint32_t epochs) {
  RecordingSize size = CarriedRecordingSize(DataManager);
  for (int k = 0; k < DataManager.channelCount && k < kMaxChannels; ++k)
    if (k != there) size.Add(DataManager.channels[static_cast<std::size_t>(k)].values.size());
  size.Add(epochs);
  return size;
}

// The heart-rate channel to fill: the one there, else a new one. nullptr when the
// recording has no slot left.
ChannelRecord* HeartRateSlot(int there, std::uint32_t epochs) {
  if (there >= 0) {
    ChannelRecord& slot = DataManager.channels[static_cast<std::size_t>(there)];
    slot.header.epochCount = epochs;
    slot.header.epochLength = kSlotSeconds;
    DataManager.RenewChannel(there, epochs);
    return &slot;
  }
  const ChannelHeader header = MakeImportChannelHeader(kHeartRateChannel, {}, kSlotSeconds, epochs);
  if (DataManager.AddChannel(header, epochs) != 0) return nullptr;
  return &DataManager.channels[static_cast<std::size_t>(DataManager.channelCount - 1)];
}

}  // namespace

void ReadHeartRateFile(const std::string& path) {
  const FileReadResult read = ReadBoundedFile(path, MaxHeartRateFileBytes());
  if (!read.ok()) {
    RefuseImport(FileReadErrorText(read.error));
    return;
  }
  if (DataManager.channelCount <= 0) {
    RefuseImport(kHeartRateNeedsRecordingText);
    return;
  }

  const auto parsed =
      ParseHeartRateText(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  LogSkippedLines(path, parsed.skippedLines);

  const std::uint32_t epochs = DataManager.channels[0].header.epochCount;
  const int there = LastHeartRateChannel();
  if (RefuseOversizedRecording(WithHeartRate(there, epochs), RecordingRoad::Import)) return;
  ChannelRecord* channel = HeartRateSlot(there, epochs);
  if (!channel) {
    RefuseImport(kNoRoomForChannelText);
    return;
  }

  const std::int64_t start = DataManager.start;
  for (const HeartRateSample& sample : parsed.samples) {
    const auto time = UnixSecondsToRecorderTime(sample.unixSeconds);
    if (!time) continue;
    // Cut toward zero, so a sample up to 59 s before the start still lands in slot 0.
    const std::int64_t slot = (static_cast<std::int64_t>(*time) - start) / kSlotSeconds;
    if (slot < 0 || slot >= epochs) continue;
    channel->values[static_cast<std::size_t>(slot)] = static_cast<float>(sample.rate);
    channel->valid[static_cast<std::size_t>(slot)] = 1;
  }
  appServices().ShowGraphs();
}

}  // namespace lt
