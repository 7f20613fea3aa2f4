/*
 * Converts epoch indexes and the recording's duration into recorder seconds and date-time texts,
 * from a ChartTimeBase taken off the first channel. Sample-counting types divide a count by their
 * rate; every other type multiplies epochs by the epoch length.
 */
#include "app/graphs/chart_times.h"

#include <optional>

#include "recordings/data_manager.h"
#include "recordings/recorder_time.h"

namespace lt {
namespace {

// Seconds that n samples of a sample-counting recording take; nothing for recordings
// that count epochs.
std::optional<std::int64_t> SampleSeconds(const ChartTimeBase& base, std::int64_t n) {
  switch (base.firstType) {
    case 201:
    // Ten samples a second, so 600 samples of type 281 take 60 seconds.
    case 281: return n / 10;
    case 202:
    case 282: return base.epochLength ? n / base.epochLength : 0;  // a zero length is refused at show
    case 200: return n / 16;
    default: return std::nullopt;
  }
}

}  // namespace

ChartTimeBase TimeBaseOf(const CKVXDataManager& recording) {
  const ChannelHeader& first = recording.channels[0].header;
  return {recording.start, recording.duration, first.type, first.epochLength};
}

std::uint32_t EpochSeconds(const ChartTimeBase& base, std::int64_t epoch) {
  // For an epoch-counting recording with 30-second epochs, epoch 4 starts 120 seconds after start.
  const std::int64_t offset = SampleSeconds(base, epoch).value_or(epoch * std::int64_t(base.epochLength));
  return static_cast<std::uint32_t>(base.start + offset);
}

std::string EpochTimeText(const ChartTimeBase& base, std::int64_t epoch) {
  return SecondsToDateTimeString(EpochSeconds(base, epoch));
}

std::string EndTimeText(const ChartTimeBase& base) {
  // For types that do not count samples, the duration is taken as seconds and added unchanged.
  const std::int64_t offset = SampleSeconds(base, base.duration).value_or(base.duration);
  return SecondsToDateTimeString(static_cast<std::uint32_t>(base.start + offset));
}

}  // namespace lt
