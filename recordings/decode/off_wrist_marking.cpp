#include "recordings/decode/off_wrist_marking.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "recordings/data_manager.h"
#include "recordings/decode/channel_types.h"
#include "recordings/decode/on_wrist_detector.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"

namespace lt {

namespace {

constexpr float kOnWristValue = 10000.0f;

OnWristDetector Detector;

// The whole part of a channel value as the detector's counts take it, kept inside the
// range of the count.
std::uint32_t WholeCount(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 4294967295.0f) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v);
}

// Writes the indicator into the life-measure channel. A decision repeats the one before
// it over a growing range; the part already written is not written again.
class IndicatorWriter {
public:
  explicit IndicatorWriter(ChannelRecord& channel) : ch_(channel), n_(channel.HeldEpochs()) {}

  // Epochs first..last (inclusive) get value; the valid flag is set when setValid.
  void Paint(std::uint64_t first, std::uint64_t last, float value, bool setValid) {
    if (has_ && value == value_ && setValid == valid_ && first >= from_) {
      if (last > to_) Write(std::max(first, to_ + 1), last, value, setValid);
      to_ = std::max(to_, last);
      return;
    }
    Write(first, last, value, setValid);
    has_ = true;
    from_ = first;
    to_ = last;
    value_ = value;
    valid_ = setValid;
  }
  // Epochs before end get value; forgets what Paint remembers.
  void Fill(std::uint64_t end, float value, bool setValid) {
    if (end > 0) Write(0, end - 1, value, setValid);
    has_ = false;
  }

private:
  void Write(std::uint64_t first, std::uint64_t last, float value, bool setValid) {
    const std::uint64_t end = std::min<std::uint64_t>(last + 1, n_);
    for (std::uint64_t k = first; k < end; ++k) {
      ch_.values[k] = value;
      if (setValid) ch_.valid[k] = 1;
    }
  }

  ChannelRecord& ch_;
  std::uint32_t n_;
  bool has_ = false;
  std::uint64_t from_ = 0, to_ = 0;
  float value_ = 0;
  bool valid_ = false;
};

// The text SecondsToDateTimeString gives, for times that mostly share the day of the time
// before: the date part is made once a day.
class EpochTimeText {
public:
  std::string_view At(std::uint32_t seconds) {
    if (static_cast<std::int32_t>(seconds) < 0) {
      SecondsToDateTimeString(seconds, text_);
      return text_;
    }
    const std::uint32_t day = seconds / kDaySeconds;
    if (!hasDay_ || day != day_) {
      SecondsToDateTimeString(seconds, text_);
      hasDay_ = std::strlen(text_) == kDateTimeTextSize - 1;  // "MM/DD/YY HH:MM:SS"
      day_ = day;
      return text_;
    }
    const auto rest = static_cast<int>(seconds % kDaySeconds);
    FormatTime(rest / 3600, rest / 60 % 60, rest % 60, text_ + kTimePosition);
    return {text_, kDateTimeTextSize - 1};
  }

private:
  static constexpr std::uint32_t kDaySeconds = 86400;
  static constexpr std::size_t kTimePosition = 9;  // after "MM/DD/YY "
  char text_[kDateTimeTextSize] = {};
  bool hasDay_ = false;
  std::uint32_t day_ = 0;
};

}  // namespace

int MarkOffWristEpochs(CKVXDataManager& recording) {
  int life = -1, source = -1, zcm = -1, temperature = -1;
  for (int c = 0; c < recording.channelCount; ++c) {
    const ChannelHeader& h = recording.channels[c].header;
    if (h.type == kTypeLifeMeasure) life = c;
    if (h.type == kTypeRawLifeMeasure || h.type == kTypeRawLifeMeasureLater) source = c;
    if (h.type == kTypeZcm && std::strncmp(h.tag, "ZCM", sizeof h.tag) == 0) zcm = c;
    if (h.type == kTypeTemperature) temperature = c;
  }
  if (temperature < 0 || zcm < 0) return kOffWristNoTemperatureOrZcm;
  if (source < 0 || life < 0) return kOffWristNoLifeMeasure;

  const ChannelRecord& first = recording.channels[0];
  const std::uint32_t epochLength = first.header.epochLength;
  if (epochLength == 0 || 60 % epochLength != 0) return kOffWristEpochNotInMinute;
  const std::uint32_t perMinute = 60 / epochLength;
  OnWristInit(Detector, RecorderHeader.AnalogFactor * 60u, static_cast<std::uint8_t>(perMinute));
  // A line for every minute of the recording.
  const LogBurst burst(OnWristLogger);

  const ChannelRecord& temp = recording.channels[temperature];
  const ChannelRecord& activity = recording.channels[zcm];
  const ChannelRecord& raw = recording.channels[source];
  IndicatorWriter indicator(recording.channels[life]);
  const std::uint32_t n = std::min({first.HeldEpochs(), temp.HeldEpochs(), activity.HeldEpochs(), raw.HeldEpochs()});

  bool firstDecision = true;
  std::uint8_t previous = kOnWristOff;
  EpochTimeText text;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t result = OnWristAddEpoch(Detector, temp.values[i], WholeCount(activity.values[i]),
                                                WholeCount(raw.values[i]), text.At(recording.start + i * epochLength));
    const std::uint64_t from = static_cast<std::uint64_t>(perMinute) * Detector.location;
    if (result == kOnWristOff) indicator.Paint(from, i, 0.0f, false);
    if (result == kOnWristOn) indicator.Paint(from, i, kOnWristValue, true);
    if ((result == kOnWristOff || result == kOnWristOn) && firstDecision) {
      const bool wasOff = previous == kOnWristOff;
      indicator.Fill(from, wasOff ? kOnWristValue : 0.0f, wasOff);
      firstDecision = false;
    }
    previous = result;
  }
  return kOffWristDone;
}

}  // namespace lt
