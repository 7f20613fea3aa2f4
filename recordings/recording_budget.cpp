/*
 * Measures what a recording takes in memory and checks it against a budget, which comes from a
 * local setting or from the machine's physical memory, turning an oversized recording into a
 * refusal message. RecordingSize collects channels and bytes. CarriedRecordingSize starts from the
 * data manager's application areas, and HeldRecordingSize adds the channels already in memory.
 * OversizedRecordingText compares a size with the budget, and RefuseOversizedRecording logs and
 * shows the text. The budget is read again on every check, so a changed setting applies to the
 * next one.
 */
#include "recordings/recording_budget.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/local_settings.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/data_manager.h"
#include "recordings/decode/decode_plan.h"
#include "recordings/logger.h"

namespace lt {

namespace {

// 2^20 MiB times kMiB is 2^40 bytes, far below the 64-bit range.
constexpr std::uint64_t kMostBudgetMiB = 1u << 20;  // 1 TiB: beyond any machine, still no overflow

std::uint64_t HalfThePhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // When either value is unknown (sysconf gives -1 or 0), the 1 GiB default stands in.
  if (pages <= 0 || pageSize <= 0) return kDefaultRecordingBudget;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 2;
}

// A number of MiB from 1 to kMostBudgetMiB, blanks around it allowed; 0 for anything else.
std::uint64_t ParseMiB(const std::string& text) {
  // Only blanks and tabs are trimmed: " 512 " gives 512, while "5 12", "+512" or "512.0" give 0.
  // "0" also gives 0, which the caller treats as invalid.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  const std::size_t last = text.find_last_not_of(" \t");
  std::uint64_t value = 0;
  for (std::size_t i = first; i <= last; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // The test after every digit keeps value at or below 2^20, so the next multiplication by 10
    // cannot overflow.
    if (value > kMostBudgetMiB) return 0;
  }
  return value;
}

// Logs and shows why, when there is a why: true when there is one.
bool Refused(const std::string& why) {
  // An empty text means the recording fits, and nothing is logged or shown.
  if (why.empty()) return false;
  DebugLog.Log(why, 1);
  MessageDlg(why, MessageKind::Error, MessageButtons::Ok);
  return true;
}

// What would make the recording, and what was therefore not done.
struct RoadWords {
  const char* made;
  const char* notDone;
};

RoadWords WordsOf(RecordingRoad road) {
  switch (road) {
    case RecordingRoad::Image: return {"This recorder image would decode to", "Nothing was decoded."};
    case RecordingRoad::Import: return {"This file would import to", "Nothing was imported."};
    case RecordingRoad::DataFile: return {"This data file would open to", "Nothing was opened."};
    case RecordingRoad::DerivedChannels:
      return {"With the channels to add this recording would grow to", "Nothing was added."};
  }
  // Reached only for a value outside the four roads.
  return {"", ""};
}

}  // namespace

void RecordingSize::Add(std::uint64_t epochs, int count) {
  // A count of zero or less leaves everything, longest included, untouched. Two channels of 1440
  // epochs add 1440 x 5 x 2 = 14,400 bytes with a 4-byte float.
  if (count <= 0) return;
  channels += count;
  longest = std::max(longest, epochs);
  bytes += epochs * kRecordingBytesPerEpoch * static_cast<std::uint64_t>(count);
}

RecordingSize CarriedRecordingSize(const CKVXDataManager& dm) {
  RecordingSize size;
  // The demographics area is left out. Capacity, not size, is counted, so reserved but unused
  // bytes count too.
  for (const ApplicationArea& area : dm.appAreas)
    if (area.number != kDemographicsArea) size.AddAreas(area.data.capacity());
  return size;
}

RecordingSize HeldRecordingSize(const CKVXDataManager& dm) {
  RecordingSize size = CarriedRecordingSize(dm);
  // The loop stops at kMaxChannels even when channelCount is larger, so it never indexes past the
  // array. Each channel counts the values its array holds.
  for (int k = 0; k < dm.channelCount && k < kMaxChannels; ++k)
    size.Add(dm.channels[static_cast<std::size_t>(k)].values.size());
  return size;
}

std::uint64_t RecordingMemoryBudget() {
  const std::string setting = LocalSetting(kRecordingBudgetKey, "");
  // An empty setting uses the default silently. A setting that is not a number is logged and then
  // falls through to the default.
  if (!setting.empty()) {
    if (const std::uint64_t mib = ParseMiB(setting)) return mib * kMiB;
    DebugLog.Log(FormatText("%s=%s is not a number of MiB from 1 to %llu: the default is used", kRecordingBudgetKey,
                            setting.c_str(), static_cast<unsigned long long>(kMostBudgetMiB)),
                 1);
  }
  // A 16 GiB machine gives 8 GiB here, so the 1 GiB default wins.
  return std::min(kDefaultRecordingBudget, HalfThePhysicalMemory());
}

std::string OversizedRecordingText(const RecordingSize& size, RecordingRoad road) {
  const std::uint64_t budget = RecordingMemoryBudget();
  if (size.bytes <= budget) return {};
  // Sizes round up, so a single byte shows as 1 MiB. The budget divides down, so the allowed
  // figure never overstates it.
  const auto mib = [](std::uint64_t bytes) { return static_cast<unsigned long long>((bytes + kMiB - 1) / kMiB); };
  const RoadWords words = WordsOf(road);
  // Areas take no epochs: without their share the figures would not add up. A few bytes of
  // them are not rounded up to a MiB, which would make them seem to matter.
  const auto areasOf = [](unsigned long long amount, const char* unit) {
    return FormatText(" and %llu %s of application areas", amount, unit);
  };
  std::string areas;
  if (size.areaBytes >= kMiB) areas = areasOf(mib(size.areaBytes), "MiB");
  else if (size.areaBytes >= 1024) areas = areasOf((size.areaBytes + 1023) / 1024, "KiB");
  else if (size.areaBytes > 0) areas = areasOf(size.areaBytes, "bytes");
  return FormatText("%s %d %s of up to %llu epochs%s, a recording of %llu MiB; at most %llu MiB are allowed (%s). %s",
                    words.made, size.channels, size.channels == 1 ? "channel" : "channels",
                    static_cast<unsigned long long>(size.longest), areas.c_str(), mib(size.bytes),
                    static_cast<unsigned long long>(budget / kMiB), kRecordingBudgetKey, words.notDone);
}

bool RefuseOversizedRecording(const RecordingSize& size, RecordingRoad road) {
  return Refused(OversizedRecordingText(size, road));
}

}  // namespace lt
