#include "earlier_version_recordings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "recordings/byte_fields.h"
#include "recordings/demographics.h"
#include "recordings/recorder_header.h"

namespace lt::test {
namespace {

constexpr std::uint16_t kTypeSleep = 9;
constexpr std::uint16_t kTypeLight = 15;
constexpr std::uint16_t kTypeRestVault = 17;
constexpr std::uint16_t kTypeBattery = 42;
constexpr std::uint16_t kTypeTemperature = 43;
constexpr std::uint16_t kTypeAnalog = 202;

// The same pseudo-random values on every run and every version.
class Pattern {
public:
  explicit Pattern(std::uint32_t seed) : seed_(seed) {}
  std::uint32_t Next(std::uint32_t below) {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 8) % below;
  }

private:
  std::uint32_t seed_;
};

ChannelHeader Header(const char* tag, const char* description, std::uint16_t type, std::uint16_t channelClass,
                     std::uint32_t epochLength) {
  ChannelHeader h;
  CopyFixedText(h.tag, tag);
  CopyFixedText(h.description, description);
  CopyFixedText(h.maker, "KVX");
  CopyFixedText(h.device, " Amp = 0, X:12, Y:-3, Z:1017, LM:2");
  CopyFixedText(h.serial, "0123456");
  CopyFixedText(h.firmware, "0719");
  CopyFixedText(h.hardware, "KR main board, 16-bit low-power microcontroller");
  h.type = type;
  h.channelClass = channelClass;
  h.auxCode = channelClass == kClassTwoState ? 2 : channelClass == kClassInterval ? 4 : 1;
  h.epochLength = epochLength;
  return h;
}

// A channel of values appended one by one, as the decoders and importers append them; the
// display range is settled here, as the program settled it before saving.
void AddValues(CKVXDataManager& dm, ChannelHeader h, std::uint32_t capacity, const std::vector<float>& values,
               const std::vector<bool>& cleared, float displayMax) {
  h.rangeFlag = 1;
  h.displayMax = displayMax;
  dm.AddChannel(h, capacity);
  const int k = dm.channelCount - 1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    dm.AppendChannelData(k, 1, &values[i]);
    if (cleared[i]) dm.ClearLastValidFlag(k);
  }
  dm.channels[static_cast<std::size_t>(k)].header.epochCount = static_cast<std::uint32_t>(values.size());
}

// An interval channel as it opens: epochs of epochLength seconds, 1.0 with the flag set inside
// each interval that lies within them (one ending at the last epoch's end included), 0.0 and
// no flag elsewhere. In the file it is only its header and its intervals.
void AddIntervals(CKVXDataManager& dm, const char* tag, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& intervals,
                  std::uint32_t epochs, std::uint32_t epochLength) {
  ChannelHeader h = Header(tag, "Sleep Blocks", kTypeSleepBlocks, kClassInterval, epochLength);
  h.epochCount = epochs;
  h.intervalCount = static_cast<std::int16_t>(intervals.size());
  h.displayMax = 1.0f;
  dm.AddChannel(h, epochs);
  ChannelRecord& slot = dm.channels[static_cast<std::size_t>(dm.channelCount - 1)];
  std::fill(slot.values.begin(), slot.values.end(), 0.0f);
  std::fill(slot.valid.begin(), slot.valid.end(), std::uint8_t{0});
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    const auto [start, end] = intervals[i];
    slot.intervalStarts[i] = start;
    slot.intervalEnds[i] = end;
    const std::uint32_t s = start / epochLength;
    const std::uint32_t e = end / epochLength;
    if (s >= e || e > epochs) continue;
    std::fill(slot.values.begin() + s, slot.values.begin() + e, 1.0f);
    std::fill(slot.valid.begin() + s, slot.valid.begin() + e, std::uint8_t{1});
  }
}

void SetRecorderHeader(std::uint32_t serial, const char* subject, std::uint8_t seed) {
  RecorderHeader = RecorderHeaderRecord{};
  RecorderHeader.Marker = 'A';
  RecorderHeader.SerialNumber = serial;
  RecorderHeader.FirmwareVersion = 0x0713;
  RecorderHeader.BatteryRaw = 2710;
  RecorderHeader.ModeFlags = 0x0000201D;
  RecorderHeader.EpochTicks = 1920;
  RecorderHeader.StartDelayMinutes = 5;
  RecorderHeader.StartTime = 1'199'999'700u;
  SetFieldText(RecorderHeader.SubjectId, subject);
  RecorderHeader.StatusBits = 0x21;
  RecorderHeader.PageCount = 37;
  RecorderHeader.LastPageBytes = 412;
  RecorderHeader.SampleCount = 300;
  RecorderHeader.BatteryHours = 161;
  RecorderHeader.AnalogFactor = 0x01020304;
  RecorderHeader.StartBatteryRaw = 2790;
  for (std::size_t i = 0; i < sizeof RecorderHeader.Configuration; ++i)
    RecorderHeader.Configuration[i] = static_cast<std::uint8_t>(seed + 7 * i);
}

void SetPatient(const char* name, const char* number, const char* sex, const char* born) {
  DemogClear(DemogRecord);
  CopyFixedText(DemogRecord.pname, name);
  CopyFixedText(DemogRecord.pcode, number);
  CopyFixedText(DemogRecord.psex, sex);
  CopyFixedText(DemogRecord.pdob, born);
  CopyFixedText(DemogRecord.rdoc, "Dr. Ilse Varga");
  CopyFixedText(DemogRecord.rfac, "North Street Sleep Clinic");
  CopyFixedText(DemogRecord.rtech, "T. Okafor");
  DemogBuild(DemogRecord);
}

// Areas of the file opened before, which a save writes back, except the analysis range (95).
void SetEarlierAreas(CKVXDataManager& dm) {
  dm.appAreas[0] = {7, 5, {1, 2, 3, 250, 0}};
  const std::string range = "AnE1=12\r\nAnEn=200\r\n";
  dm.appAreas[1] = {95, static_cast<std::int32_t>(range.size()), std::vector<std::uint8_t>(range.begin(), range.end())};
  dm.appAreaCount = 2;
}

// Seven kinds of channel of values, of two lengths and three epoch lengths, with gaps
// (10000.0), cleared flags, a NaN and a negative zero; a patient's demographics.
void ValueChannels(CKVXDataManager& dm) {
  SetRecorderHeader(1234567, "Subject 7", 3);
  SetPatient("Ada Quill", "P-0042", "Female", "03/04/1950");
  SetEarlierAreas(dm);
  dm.InitDataManager("Zidiravez Data File", "Subject 7", 1'200'000'000u);
  constexpr std::uint32_t kEpochs = 300;
  Pattern p(12345);
  std::vector<float> zcm, pim, light, temperature, sleep;
  std::vector<bool> zcmCleared, pimCleared, lightCleared, temperatureCleared, sleepCleared;
  for (std::uint32_t i = 0; i < kEpochs; ++i) {
    const bool night = i % 144 < 48;
    const float activity = night ? static_cast<float>(p.Next(7)) : static_cast<float>(p.Next(900)) * 0.25f;
    zcm.push_back(i % 37 == 5 ? kMissingEpochValue : activity);
    zcmCleared.push_back(i % 53 == 9);
    pim.push_back(activity * 3.5f + static_cast<float>(p.Next(1000)) / 8.0f);
    pimCleared.push_back(i % 23 == 3);
    light.push_back(night ? 0.0f : static_cast<float>(p.Next(20000)) / 7.0f);
    lightCleared.push_back(false);
    temperature.push_back(28.0f + static_cast<float>(p.Next(800)) / 100.0f);
    temperatureCleared.push_back(i % 97 == 40);
    sleep.push_back(night ? 1.0f : 0.0f);
    sleepCleared.push_back(i == 0);
  }
  temperature[17] = std::numeric_limits<float>::quiet_NaN();
  temperature[18] = -0.0f;
  AddValues(dm, Header("ZCM", "Zero Crossing Mode", kTypeZcm, kClassAutoRange, 60), kEpochs, zcm, zcmCleared, 16384.0f);
  AddValues(dm, Header("PIM", "Proportional Integration Mode", kTypePim32, kClassAutoRange, 60), kEpochs, pim,
            pimCleared, 1024.0f);
  AddValues(dm, Header("Light", "Light", kTypeLight, kClassFixedRange, 60), kEpochs, light, lightCleared, 4096.0f);
  AddValues(dm, Header("Temp", "Temperature", kTypeTemperature, kClassAutoRange, 60), kEpochs, temperature,
            temperatureCleared, 64.0f);
  AddValues(dm, Header("SLEEP", "Sleep Channel", kTypeSleep, kClassTwoState, 60), kEpochs, sleep, sleepCleared, 1.0f);
  // Half as many epochs of twice the length; the room the channel had beyond them is not stored.
  std::vector<float> battery;
  for (std::uint32_t i = 0; i < kEpochs / 2; ++i) battery.push_back(3.1f - static_cast<float>(i) / 1000.0f);
  AddValues(dm, Header("Batt", "Battery", kTypeBattery, kClassFixedRange, 120), kEpochs, battery,
            std::vector<bool>(battery.size(), false), 4.0f);
  std::vector<float> analog;
  for (std::uint32_t i = 0; i < 64; ++i) analog.push_back(static_cast<float>(p.Next(4096)) - 2048.0f);
  AddValues(dm, Header("AN1", "Analog 1", kTypeAnalog, kClassAutoRange, 32), 64, analog,
            std::vector<bool>(analog.size(), false), 2048.0f);
  dm.duration = kEpochs * 60;
}

// A channel that held no epoch, after one that held some.
void EmptyChannel(CKVXDataManager& dm) {
  SetRecorderHeader(7654321, "Empty channel", 11);
  SetPatient("Bram Oduya", "P-0043", "Male", "11/30/1971");
  dm.InitDataManager("Zidiravez Data File", "Empty channel", 1'200'086'400u);
  std::vector<float> zcm;
  for (std::uint32_t i = 0; i < 20; ++i) zcm.push_back(static_cast<float>(i * i));
  AddValues(dm, Header("ZCM", "Zero Crossing Mode", kTypeZcm, kClassAutoRange, 60), 20, zcm,
            std::vector<bool>(zcm.size(), false), 512.0f);
  AddValues(dm, Header("EMPTY", "Nothing recorded", kTypeZcm, kClassAutoRange, 60), 0, {}, {}, 64.0f);
  dm.duration = 20 * 60;
}

// Sleep blocks beside the channels of values, taking their epochs: intervals within them,
// one ending at the recording's end, one beyond it, one empty, and a channel of none. The
// demographics were never edited: an empty text.
void ValuesAndIntervals(CKVXDataManager& dm) {
  SetRecorderHeader(2345678, "Night 2", 29);
  DemogClear(DemogRecord);
  dm.InitDataManager("Zidiravez Data File", "Night 2", 1'200'172'800u);
  constexpr std::uint32_t kEpochs = 720;
  Pattern p(777);
  std::vector<float> zcm, sleep, vault;
  std::vector<bool> zcmCleared;
  for (std::uint32_t i = 0; i < kEpochs; ++i) {
    const bool asleep = (i >= 10 && i < 120) || (i >= 166 && i < 333) || i >= 716;
    zcm.push_back(asleep ? static_cast<float>(p.Next(5)) : static_cast<float>(p.Next(400)));
    zcmCleared.push_back(i % 101 == 50);
    sleep.push_back(asleep ? 1.0f : 0.0f);
    vault.push_back(100.0f - static_cast<float>(i % 240) * 0.25f);
  }
  AddValues(dm, Header("ZCM", "Zero Crossing Mode", kTypeZcm, kClassAutoRange, 60), kEpochs, zcm, zcmCleared, 512.0f);
  AddValues(dm, Header("SLEEP", "Sleep Channel", kTypeSleep, kClassTwoState, 60), kEpochs, sleep,
            std::vector<bool>(kEpochs, false), 1.0f);
  AddIntervals(dm, "SBLK", {{600, 7200}, {9960, 19980}, {42960, 43200}, {40000, 50000}, {30000, 30000}, {30030, 30090}},
               kEpochs, 60);
  AddValues(dm, Header("RVLT", "Rest Vault - Sleep Goal = 8.00", kTypeRestVault, kClassAutoRange, 60), kEpochs, vault,
            std::vector<bool>(kEpochs, false), 100.0f);
  AddIntervals(dm, "SBLK2", {}, kEpochs, 60);
  dm.duration = kEpochs * 60;
}

// Interval channels alone: each takes the epoch count stored with it (1-s epochs), no more
// than the recording lasts, however far its intervals reach.
void OneIntervalChannel(CKVXDataManager& dm) {
  SetRecorderHeader(3456789, "Blocks only", 47);
  SetPatient("Cleo Marsh", "", "Female", "07/14/1988");
  dm.InitDataManager("Zidiravez Data File", "Blocks only", 1'200'259'200u);
  dm.duration = 600;
  AddIntervals(dm, "SBLK", {{30, 90}, {200, 260}}, std::min(kStoredIntervalEpochs, dm.duration), kStoredIntervalEpochLength);
}

void ThreeIntervalChannels(CKVXDataManager& dm) {
  SetRecorderHeader(4567890, "Three blocks", 61);
  DemogClear(DemogRecord);
  dm.InitDataManager("Zidiravez Data File", "Three blocks", 1'200'345'600u);
  dm.duration = 3600;
  const std::uint32_t epochs = std::min(kStoredIntervalEpochs, dm.duration);
  AddIntervals(dm, "SB0", {{2, 10}}, epochs, kStoredIntervalEpochLength);
  AddIntervals(dm, "SB1", {{50, 1000}}, epochs, kStoredIntervalEpochLength);
  AddIntervals(dm, "SB2", {{0, 300}, {900, 1024}}, epochs, kStoredIntervalEpochLength);
}

}  // namespace

const std::vector<EarlierRecording>& EarlierRecordings() {
  static const std::vector<EarlierRecording> recordings = {
      {"value-channels", ValueChannels, false},
      {"empty-channel", EmptyChannel, false},
      {"values-and-intervals", ValuesAndIntervals, false},
      {"one-interval-channel", OneIntervalChannel, true},
      {"three-interval-channels", ThreeIntervalChannels, true},
  };
  return recordings;
}

}  // namespace lt::test
