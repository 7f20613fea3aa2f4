/*
 * Turns a simulated wearer's minutes into the memory bytes and header of a recorder.
 * GenerateWeekRecorder fills the header first, because LayoutOf reads its firmware version and
 * mode flags to choose the channel plan and record framing. The wearer is simulated from the clock
 * minute of the start. WriteMemory then walks the minutes, writing each epoch's framing and then
 * its fields, where ChannelValue and SensorCounts turn physical values into raw counts. The
 * recorder is built from that header and memory.
 */
#include "tools/recsim/week_recorder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "recordings/byte_fields.h"
#include "recordings/decode/channel_types.h"
#include "recordings/decode/decoder_channels.h"
#include "recordings/decode/raw_conversions.h"
#include "recordings/decode/record_stream.h"
#include "recordings/recorder_time.h"
#include "tools/recsim/wearer.h"

namespace lt::recsim {

namespace {

constexpr std::uint8_t kSync = 0xA5;
constexpr std::uint8_t kTagData = 1;
constexpr std::uint8_t kTagEvent = 7;
constexpr std::uint8_t kTagLifeMeasureState = 10;
constexpr std::uint8_t kLifeMeasureOff = 1;
constexpr std::uint8_t kLifeMeasureOn = 2;
constexpr std::uint16_t kEpochTicks = 1920;  // one minute
constexpr std::uint16_t kStartDelayMinutes = 3;
constexpr std::uint32_t kAnalogFactor = 70;
// Battery readings (x 1.2 = millivolts): 3.10 V when the recording began, falling to 2.95 V.
constexpr std::uint16_t kStartBatteryRaw = 2583;
constexpr std::uint16_t kEndBatteryRaw = 2458;
constexpr std::uint32_t kMinutesBeforeNow = 5;

// Raw sensor counts as the recorder kind stores them.
class SensorCounts {
public:
  // Pairs sorted by lux, then by count, let light() binary-search the table instead of converting
  // all 4096 counts on each call.
  explicit SensorCounts(std::uint16_t firmwareVersion) : firmware_(firmwareVersion) {
    // The light count whose calibrated value comes nearest, found once per count.
    for (int count = 0; count < 4096; ++count)
      lightByLux_.emplace_back(LightFromCount(static_cast<float>(count), firmware_), count);
    std::sort(lightByLux_.begin(), lightByLux_.end());
  }

  std::uint32_t light(float lux) const {
    if (!FirmwareUsesLaterLightCalibration(firmware_) && !FirmwareUsesOlderDecoder(firmware_))
      return static_cast<std::uint32_t>(std::lround(lux));  // these recorders store lux
    // Pairing with count 0 makes lower_bound land on the first entry whose lux is not below the
    // request; among equal lux values that is the smallest count, and past the brightest entry the
    // last count is used.
    const auto at = std::lower_bound(lightByLux_.begin(), lightByLux_.end(), std::make_pair(lux, 0));
    return static_cast<std::uint32_t>(at == lightByLux_.end() ? lightByLux_.back().second : at->second);
  }
  // The inverse of the decoder's conversion to degrees.
  static std::uint32_t temperature(float celsius) {
    // For example, 33.0 °C gives (0.11715 + 0.986) x 4095 / 2.8 = 1613.36, stored as 1613.
    return static_cast<std::uint32_t>(std::lround((celsius * 0.00355 + 0.986) * 4095.0 / 2.8));
  }
  static std::uint32_t lifeMeasure(const WearerMinute& w, std::uint32_t minute) {
    // Skin contact gives well above the threshold of 1.3 x the analog factor a minute.
    const std::uint32_t level = kAnalogFactor * 60;
    // The wobble varies the value from minute to minute without drawing random numbers: minute 1
    // gives 7919 % 600 = 119.
    const std::uint32_t wobble = (minute * 7919u) % 600u;
    // With a factor of 70 the level is 4200, so on the wrist the value runs from 8100 to 8699 and
    // off it from 525 to 674.
    return w.onWrist ? level * 2 - 300 + wobble : level / 8 + wobble / 4;
  }

private:
  std::uint16_t firmware_;
  std::vector<std::pair<float, int>> lightByLux_;
};

struct KindLayout {
  DecoderChannelPlan plan;
  RecordStreamLayout stream;
};

KindLayout LayoutOf(const RecorderHeaderRecord& h) {
  KindLayout kind;
  kind.plan = PlanDecoderChannels(h, FirmwareHasLaterLifeMeasures(h.FirmwareVersion));
  std::vector<std::uint16_t> types;
  for (const DecoderChannel& c : kind.plan.channels) types.push_back(c.type);
  // Firmware before 312 has no record stream, whatever the bit says.
  const bool taggedBit = (h.ModeFlags & kModeTaggedRecords) && !FirmwareLacksTaggedRecords(h.FirmwareVersion);
  // A tagged bit on firmware that reads tagged data as untagged gives untagged epochs, each led by
  // a sync byte.
  kind.stream.tagged = taggedBit && !FirmwareReadsTaggedAsUntagged(h.FirmwareVersion);
  kind.stream.syncEachEpoch = taggedBit && !kind.stream.tagged;
  kind.stream.reactionTest = h.ModeFlags & kModeReactionTest;
  kind.stream.fields = kind.stream.tagged ? TaggedEpochFields(types, FirmwareHasScaledZcm(h.FirmwareVersion))
                                          : UntaggedEpochFields(types);
  return kind;
}

class MemoryWriter {
public:
  void byte(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  // Big-endian, with overflow clamped: a PIM of 70000 is stored as 65535.
  void word(std::uint32_t v) {
    v = std::min<std::uint32_t>(v, 0xFFFF);
    byte(v >> 8);
    byte(v);
  }
  // The high word is at most 0xFFFF, so neither half is clamped.
  void u32(std::uint32_t v) {
    word(v >> 16);
    word(v & 0xFFFF);
  }
  void record(std::uint8_t tag) {
    byte(kSync);
    byte(tag);
  }
  std::vector<std::uint8_t> bytes;
};

// The value a channel of this type stores for the minute.
std::uint32_t ChannelValue(std::uint16_t type, const WearerMinute& w, std::uint32_t minute, std::uint32_t minutes,
                           const SensorCounts& counts) {
  switch (type) {
    case kTypeZcm: return w.activity;
    case kTypeAnalog: return std::min<std::uint32_t>(2048u + w.activity, 4095u);  // analog axis
    case kTypeHpim: return w.pim;
    case kTypePim32: return w.pim / 18;
    case kTypeSteps: return w.steps;
    case kTypeEvent: return w.eventPress ? 1 : 0;
    case kTypeLight: return counts.light(w.lux);
    case kTypeTemperature: return SensorCounts::temperature(w.skinCelsius);
    // Falls linearly from start to end. Over 10080 minutes, minute 5040 gives 2583 - 125 x 5040 /
    // 10080 = 2521. The max guards a zero count.
    case kTypeBattery: return kStartBatteryRaw - (kStartBatteryRaw - kEndBatteryRaw) * minute / std::max(minutes, 1u);
    case kTypeLifeMeasure:
    case kTypeFirmwareLifeMeasure:
    case kTypeLifeCounts:
    case kTypeRawLifeMeasure:
    case kTypeRawLifeMeasureLater: return SensorCounts::lifeMeasure(w, minute);
    default: return 0;  // user input and markers: nothing entered
  }
}

void WriteEpochFields(MemoryWriter& out, const KindLayout& kind, const WearerMinute& w, std::uint32_t minute,
                      std::uint32_t minutes, const SensorCounts& counts) {
  // Fields and plan channels must share the same order and count, since one index reads both.
  for (std::size_t c = 0; c < kind.stream.fields.size(); ++c) {
    const std::uint32_t v = ChannelValue(kind.plan.channels[c].type, w, minute, minutes, counts);
    switch (kind.stream.fields[c]) {
      case EpochField::Word:
      case EpochField::EventWord: out.word(v); break;
      case EpochField::Long:
      case EpochField::Steps: out.u32(v); break;
      case EpochField::UserByte: out.byte(v); break;
      default: break;  // fields without bytes of their own
    }
  }
}

std::vector<std::uint8_t> WriteMemory(const KindLayout& kind, const std::vector<WearerMinute>& week,
                                      std::uint16_t firmwareVersion) {
  const SensorCounts counts(firmwareVersion);
  const auto minutes = static_cast<std::uint32_t>(week.size());
  MemoryWriter out;
  std::uint32_t stretchStart = 0;
  for (std::uint32_t i = 0; i < minutes; ++i) {
    const WearerMinute& w = week[i];
    if (kind.stream.tagged) {
      // The event record comes before the data record of the same minute.
      if (w.eventPress) {
        out.record(kTagEvent);
        out.word(1);
      }
      out.record(kTagData);
    } else {
      if (kind.stream.syncEachEpoch) out.byte(kSync);
      if (kind.stream.reactionTest) out.byte(0);  // no reaction-test item in this epoch
    }
    WriteEpochFields(out, kind, w, i, minutes, counts);
    // The firmware tells the wear state of a stretch once the stretch has ended.
    const bool stretchEnds = i + 1 == minutes || week[i + 1].onWrist != w.onWrist;
    // Off-wrist minutes 1000 to 1189 give an On record with start 0 after minute 999, then an Off
    // record with start 1000 after minute 1189.
    if (kind.stream.tagged && kind.plan.lifeMeasure >= 0 && stretchEnds) {
      out.record(kTagLifeMeasureState);
      out.byte(w.onWrist ? kLifeMeasureOn : kLifeMeasureOff);
      out.u32(stretchStart);
      stretchStart = i + 1;
    }
  }
  return std::move(out.bytes);
}

}  // namespace

Recorder GenerateWeekRecorder(const WeekRecorderSpec& spec) {
  // Drops any seconds: 3725 becomes 3720.
  const std::uint32_t start = spec.recordingStart / 60 * 60;
  RecorderHeaderRecord h;
  h.Marker = 'A';
  h.SerialNumber = spec.serialNumber;
  h.FirmwareVersion = spec.firmwareVersion;
  // The header is left as at the end of a recording, so it holds the final battery reading.
  h.BatteryRaw = kEndBatteryRaw;
  h.ModeFlags = spec.modeFlags;
  h.EpochTicks = kEpochTicks;
  // Prepared a few minutes before the first epoch, part way through a minute.
  h.StartDelayMinutes = kStartDelayMinutes;
  // With a start of 3720 this is 3720 - 180 + 17 = 3557.
  h.StartTime = start - kStartDelayMinutes * 60 + 17;
  SetFieldText(h.SubjectId, spec.subjectId);
  h.StatusBits = kStatusBatteryGood;
  h.SampleCount = spec.minutes;
  h.BatteryHours = static_cast<std::uint16_t>(spec.minutes / 60 + 20);
  h.AnalogFactor = kAnalogFactor;
  h.StartBatteryRaw = kStartBatteryRaw;

  int month, day, year, hour, minute, second;
  // The wearer's day follows the clock time of the first epoch, so nights fall at night in
  // recorder time.
  SecondsToDateTime(start, month, day, year, hour, minute, second);
  WearerSpec wearer;
  wearer.firstMinuteOfDay = static_cast<std::uint32_t>(hour * 60 + minute);
  wearer.minutes = spec.minutes;
  wearer.seed = spec.seed;
  return RecorderWithMemory(h, WriteMemory(LayoutOf(h), SimulateWearer(wearer), spec.firmwareVersion));
}

std::uint32_t StartOfRecordingEndingBefore(std::uint32_t now, std::uint32_t minutes) {
  // Works in whole minutes. For now = 1000000 and 10080 minutes: 16666 - 5 - 10080 = 6581 minutes,
  // or 394860 seconds. The last epoch, minute 16660, then ends five minutes before minute 16666.
  return (now / 60 - kMinutesBeforeNow - minutes) * 60;
}

}  // namespace lt::recsim
