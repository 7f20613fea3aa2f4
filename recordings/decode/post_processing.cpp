/*
 * Finishes a decoded recording in place. It sets the firmware-generation flag from the recorder
 * header, holds implausible readings in the last temperature channel before resetting channel
 * scales, and rebuilds the last life-measure channel from the last raw one. That rebuild makes
 * three passes over the epochs both channels hold. The first subtracts a baseline or marks the
 * epoch missing, the second averages the runs between markers, and the third marks values above
 * 1100 missing and zeroes every epoch whose raw value is 0.
 */
#include "recordings/decode/post_processing.h"

#include <algorithm>
#include <span>

#include "recordings/data_manager.h"
#include "recordings/decode/channel_types.h"
#include "recordings/decode/raw_conversions.h"
#include "recordings/recorder_header.h"

namespace lt {

std::uint8_t FirmwareGenerationFlag = 0;

namespace {

// Later matches overwrite earlier ones, so with the type at channels 2 and 5 the result is 5.
int LastChannelOfType(const CKVXDataManager& recording, std::uint16_t type) {
  int found = -1;
  for (int c = 0; c < recording.channelCount; ++c)
    if (recording.channels[c].header.type == type) found = c;
  return found;
}

}  // namespace

void SetFirmwareGenerationFlag() {
  FirmwareGenerationFlag = FirmwareHasLaterLifeMeasures(RecorderHeader.FirmwareVersion) ? 1 : 0;
}

int ClampTemperatureChannel() {
  int target = -1;
  for (int c = 0; c < DataManager.channelCount; ++c) {
    if (DataManager.channels[c].header.type != kTypeTemperature) continue;
    DataManager.channels[c].header.rangeFlag = 0;
    target = c;
  }
  if (target < 0) return -1;
  ChannelRecord& ch = DataManager.channels[target];
  HoldTemperatures(std::span(ch.values.data(), ch.HeldEpochs()));
  DataManager.SetChannelScales();
  return 0;
}

void DeriveLifeMeasureChannel(CKVXDataManager& recording) {
  const int targetIndex = LastChannelOfType(recording, kTypeLifeMeasure);
  const int sourceIndex = LastChannelOfType(recording, kTypeRawLifeMeasure);
  if (targetIndex < 0 || sourceIndex < 0) return;
  std::vector<float>& target = recording.channels[targetIndex].values;
  const std::vector<float>& source = recording.channels[sourceIndex].values;
  const std::uint32_t n =
      std::min(recording.channels[targetIndex].HeldEpochs(), recording.channels[sourceIndex].HeldEpochs());
  // Example: a base of 600 gives 100 for raw 700 and 0 for raw 500. Raw 721 becomes a marker,
  // since it is above 1.2 × 600 = 720.
  const std::uint32_t base = EpochSeconds(RecorderHeader) * RecorderHeader.AnalogFactor;

  for (std::uint32_t i = 0; i < n; ++i) {
    if (static_cast<double>(source[i]) <= 1.2 * base)
      target[i] = source[i] >= base ? source[i] - static_cast<float>(base) : 0.0f;
    else
      target[i] = kMissingEpochValue;
  }

  // Runs between two markers take the whole-number average of their values; short runs
  // (fewer than four epochs) become markers themselves.
  std::uint64_t sum = 0;
  std::uint32_t last = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (target[i] == kMissingEpochValue) {
      const std::uint32_t gap = i - last;
      if (gap > 1) {
        // Example: markers at 2 and 8 give a gap of 6, so epochs 3 to 7, summing 52, each become
        // 52 / 5 = 10. Markers at 2 and 5 turn epochs 3 and 4 into markers.
        const float average = gap < 5 ? kMissingEpochValue : static_cast<float>(sum / (gap - 1));
        for (std::uint32_t k = 1; k < gap; ++k) target[i - k] = average;
      }
      last = i;
      sum = 0;
    } else {
      sum = static_cast<std::uint64_t>(static_cast<double>(sum) + target[i]);
    }
  }

  for (std::uint32_t i = 0; i < n; ++i) {
    if (target[i] > 1100.0f) target[i] = kMissingEpochValue;
    if (source[i] == 0.0f) target[i] = 0.0f;
  }
}

}  // namespace lt
