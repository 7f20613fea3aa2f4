/*
 * Rewrites channel values in place on a loaded recording. SubtractTypeOffsets and ScaleZcmChannel
 * adjust values while leaving gap marks alone. AccumulateSteps makes the last steps channel a
 * running total over the epochs that the last life channel marks as worn. ConvertLifeMeasures
 * turns raw readings into life values, averages the runs between sentinels, then applies the
 * offset's limit.
 */
#include "app/graphs/value_commands.h"

#include <algorithm>
#include <cmath>

#include "recordings/data_manager.h"

namespace lt {
namespace {

constexpr std::uint16_t kStepsType = 115;

struct TypeOffset {
  std::uint16_t type;
  float offset;
};
constexpr TypeOffset kTypeOffsets[] = {{290, 1.2f}, {291, 1.2f}, {292, 14.0f}, {293, 24.0f}};

// The life-measure limits, tested in this order.
struct LimitTest {
  std::uint32_t above;
  float limit;
};
constexpr LimitTest kLimitTests[] = {{30000, 1000.0f}, {40000, 1500.0f}, {50000, 1000.0f}, {55000, 1000.0f}};
constexpr float kLimitUpTo30000 = 1000.0f;

// A run between two sentinels shorter than this is taken as off the wrist as a whole.
constexpr std::int64_t kShortestKeptRun = 10;

std::uint32_t ChannelCount(const CKVXDataManager& recording) {
  return std::uint32_t(std::clamp<int>(recording.channelCount, 0, kMaxChannels));
}

// The whole part of a value, as the running totals keep it; 0 for a value that is none.
std::int64_t WholePart(double v) {
  if (!std::isfinite(v)) return 0;
  // The value is clamped first so the cast stays in range. The cast drops the fraction toward
  // zero: 7.9 gives 7 and -7.9 gives -7.
  return static_cast<std::int64_t>(std::clamp(v, -9.0e18, 9.0e18));
}

// Pass 2: the epochs between two sentinels take their average; a short run is a sentinel.
// The epochs after the last sentinel keep their values.
void AverageRunsBetweenSentinels(ChannelRecord& output, std::uint32_t epochs) {
  std::int64_t last = 0;
  std::int64_t sum = 0;
  for (std::int64_t i = 0; i < std::int64_t(epochs); ++i) {
    const float v = output.values[std::size_t(i)];
    if (v != kLifeSentinel) {
      // The running total is cut to a whole number after every addition.
      sum = WholePart(double(sum) + double(v));
      continue;
    }
    const std::int64_t n = i - last;
    // Between sentinels at last and i lie n − 1 epochs, which get the truncated average of their
    // values. Example: sentinels at 10 and 25 average epochs 11 to 24. Sentinels at 10 and 15
    // instead set epochs 11 to 14 to the sentinel.
    if (n > 1) {
      sum /= n - 1;
      if (n < kShortestKeptRun) sum = std::int64_t(kLifeSentinel);
    }
    for (std::int64_t k = i - 1; k >= i - (n - 1); --k) output.values[std::size_t(k)] = static_cast<float>(sum);
    last = i;
    sum = 0;
  }
}

}  // namespace

int LastChannelOfType(const CKVXDataManager& recording, std::initializer_list<std::uint16_t> types) {
  int found = -1;
  // A later match overwrites an earlier one, so the last channel of any listed type wins.
  for (std::uint32_t k = 0; k < ChannelCount(recording); ++k)
    if (std::find(types.begin(), types.end(), recording.channels[k].header.type) != types.end()) found = int(k);
  return found;
}

void SubtractTypeOffsets(CKVXDataManager& recording) {
  for (std::uint32_t k = 0; k < ChannelCount(recording); ++k) {
    ChannelRecord& channel = recording.channels[k];
    const auto match = std::find_if(std::begin(kTypeOffsets), std::end(kTypeOffsets),
                                    [&](const TypeOffset& t) { return t.type == channel.header.type; });
    if (match == std::end(kTypeOffsets)) continue;
    for (std::uint32_t i = 0; i < channel.HeldEpochs(); ++i) {
      if (channel.IsGapMark(i)) continue;
      // Example: type 292 turns 20 into 6 and 10 into 0.
      channel.values[i] = std::max(channel.values[i] - match->offset, 0.0f);
    }
  }
}

void ScaleZcmChannel(CKVXDataManager& recording) {
  if (recording.channelCount < 1) return;
  ChannelRecord& channel = recording.channels[0];
  for (std::uint32_t i = 0; i < channel.HeldEpochs(); ++i) {
    if (channel.IsGapMark(i)) continue;
    const double v = channel.values[i];
    // Example: 100 becomes 48.526811 + 8.6043 ≈ 57.13.
    channel.values[i] = static_cast<float>(0.48526811 * v + 0.00086043 * v * v);
  }
}

void AccumulateSteps(CKVXDataManager& recording) {
  const int life = LastChannelOfType(recording, {50, 55, 154});
  const int steps = LastChannelOfType(recording, {kStepsType});
  if (life < 0 || steps < 0) return;
  const ChannelRecord& worn = recording.channels[std::size_t(life)];
  ChannelRecord& taken = recording.channels[std::size_t(steps)];
  std::int64_t total = 0;
  for (std::uint32_t i = 0; i < taken.HeldEpochs(); ++i) {
    if (taken.IsGapMark(i)) continue;
    // Only epochs whose worn value exceeds 1000 add to the total, and other non-gap epochs repeat
    // it. Example: steps 5, 7, 3 with worn values 1200, 800, 1500 give 5, 5, 8.
    if (i < worn.HeldEpochs() && worn.values[i] > 1000.0f) total = WholePart(double(total) + double(taken.values[i]));
    taken.values[i] = static_cast<float>(total);
  }
}

float LifeValueFromOffset(float raw, std::uint32_t offset) {
  const float base = static_cast<float>(offset);
  // NaN fails this test and is caught by the next one. Example with offset 1000: 1300 gives
  // kLifeSentinel, 900 gives 0 and 1150 gives 150.
  if (double(raw) > 1.2 * double(offset)) return kLifeSentinel;
  if (raw < base || std::isnan(raw)) return 0.0f;
  return (raw - base) * 1.0f;
}

float LifeMeasureLimit(std::uint32_t offset) {
  // Returns the limit of the first entry, in table order, whose threshold the offset exceeds.
  for (const LimitTest& test : kLimitTests)
    if (offset > test.above) return test.limit;
  return kLimitUpTo30000;
}

void ConvertLifeMeasures(CKVXDataManager& recording, int input, int output, std::uint32_t offset) {
  const ChannelRecord& raw = recording.channels[std::size_t(input)];
  ChannelRecord& converted = recording.channels[std::size_t(output)];
  const std::uint32_t epochs =
      std::min({recording.channels[0].header.epochCount, raw.HeldEpochs(), converted.HeldEpochs()});
  for (std::uint32_t i = 0; i < epochs; ++i) converted.values[i] = LifeValueFromOffset(raw.values[i], offset);
  AverageRunsBetweenSentinels(converted, epochs);
  const float limit = LifeMeasureLimit(offset);
  for (std::uint32_t i = 0; i < epochs; ++i) {
    if (converted.values[i] > limit) converted.values[i] = kLifeSentinel;
    // This runs after the limit test, so a raw zero always ends as 0, even where the limit set a
    // sentinel.
    if (raw.values[i] == 0.0f) converted.values[i] = 0.0f;
  }
}

}  // namespace lt
