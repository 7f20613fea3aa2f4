/*
 * Builds the FAST sleep/wake file from the open recording and starts FAST on it. RunFastExport
 * works in a fixed order: it finds the sleep and block channels, checks the program named in the
 * settings, takes the range (by default from application area 95), builds the text with
 * FastFileText and writes it whole. Only after the file is written is FAST started. Each failure
 * shows its box and returns false before the next step.
 */
#include "app/exports/fast_export.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

#include "app/exports/file_names.h"
#include "platform/local_settings.h"
#include "platform/program_start.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/directories.h"
#include "recordings/files/written_file.h"
#include "recordings/logger.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/sleep_channel_roles.h"

namespace lt {
namespace {

// Both keys are five characters long, '=' included.
constexpr std::string_view kFirstKey = "AnE1=";
constexpr std::string_view kEndKey = "AnEn=";
// The digits begin one character after a key's '='.
constexpr std::size_t kDigitsFromKey = 6;
// The range's start is written in minutes, whatever the epoch length.
constexpr std::uint64_t kSecondsPerRangeEpoch = 60;

// Returns the first area with the analysis-range number. The count is clamped to 0 ..
// kMaxApplicationAreas so that a damaged header cannot index past the table.
const ApplicationArea* AnalysisArea(const CKVXDataManager& recording) {
  const int count = std::clamp<int>(recording.appAreaCount, 0, kMaxApplicationAreas);
  for (int a = 0; a < count; ++a)
    if (recording.appAreas[std::size_t(a)].number == kAnalysisRangeArea) return &recording.appAreas[std::size_t(a)];
  return nullptr;
}

// The number in the run of digits that begins kDigitsFromKey after the key; none when
// the key is not in the text. A number too large for the range saturates.
bool ReadKeyNumber(std::string_view text, std::string_view key, std::int32_t& number) {
  const std::size_t at = text.find(key);
  if (at == std::string_view::npos) return false;
  std::int64_t value = 0;
  for (std::size_t i = at + kDigitsFromKey; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::numeric_limits<std::int32_t>::max());
  number = std::int32_t(value);
  return true;
}

bool IsBlockChannel(const ChannelHeader& header) { return FieldText(header.tag) == "SBLK"; }

bool HoldsOne(const ChannelRecord& channel, std::int64_t epoch) {
  // An epoch beyond the values the channel holds reads as not 1, and so as awake. Only an exact
  // 1.0 counts.
  return epoch < std::int64_t(channel.HeldEpochs()) && channel.values[std::size_t(epoch)] == 1.0f;
}

}  // namespace

int FindAnalysisRange(const CKVXDataManager& recording, std::int32_t& first, std::int32_t& end) {
  const ApplicationArea* area = AnalysisArea(recording);
  if (!area) return 0;
  // The area's declared size is held within 0 and the bytes actually stored.
  const std::size_t size = std::min<std::size_t>(std::size_t(std::max(area->size, 0)), area->data.size());
  std::string_view text(reinterpret_cast<const char*>(area->data.data()), size);
  // The text ends at the first NUL, so keys written after one are not found.
  text = text.substr(0, text.find('\0'));
  std::int32_t areaFirst = 0;
  std::int32_t areaEnd = 0;
  // Both keys must be found before either output changes. A single found key leaves first and end
  // as they were.
  if (!ReadKeyNumber(text, kFirstKey, areaFirst) || !ReadKeyNumber(text, kEndKey, areaEnd)) return -1;
  first = areaFirst;
  end = areaEnd;
  return 1;
}

FastChannels FindFastChannels(const CKVXDataManager& recording) {
  FastChannels found;
  // Later matches replace earlier ones, which is why each kind is the last of its channels.
  const int count = std::clamp<int>(recording.channelCount, 0, kMaxChannels);
  for (int k = 0; k < count; ++k) {
    const ChannelHeader& header = recording.channels[std::size_t(k)].header;
    // A logger's sleep-block channel carries a sleep channel's type; its tag tells them apart.
    if (IsBlockChannel(header)) found.blocks = k;
    else if (header.type == kTypeDaySleep || header.type == kTypeSleep) found.sleep = k;
  }
  return found;
}

std::string SleepWakeFileHead(const CKVXDataManager& recording, std::uint32_t start, int epochLength) {
  std::string time = SecondsToDateTimeString(start);
  // The space between date and time becomes a comma, so the first line reads date,time,epoch
  // length.
  std::replace(time.begin(), time.end(), ' ', ',');
  return FormatText("%s,%i\n", time.c_str(), epochLength) + FieldText(recording.identification) + "\n";
}

std::string FastFileText(const CKVXDataManager& recording, const FastChannels& channels, std::int32_t first,
                         std::int32_t end) {
  // The range is bounded by the first channel's epoch count. Sleep or block values missing below
  // that bound read as awake in HoldsOne.
  const std::int64_t epochs = recording.channels[0].header.epochCount;
  // With 100 epochs, first -5 and end 200 become epochs 0 .. 99. An end before first gives a head
  // with no epoch lines.
  const std::int64_t from = std::clamp<std::int64_t>(first, 0, epochs);
  const std::int64_t to = std::clamp<std::int64_t>(end, from, epochs);
  const ChannelRecord& sleep = recording.channels[std::size_t(channels.sleep)];
  std::string text = SleepWakeFileHead(
      recording,
      std::uint32_t(std::min<std::uint64_t>(recording.start + std::uint64_t(from) * kSecondsPerRangeEpoch,
                                            std::numeric_limits<std::uint32_t>::max())),
      int(sleep.header.epochLength));
  // Each epoch line is two bytes, "1\n" or "0\n".
  text.reserve(text.size() + std::size_t(to - from) * 2);
  for (std::int64_t i = from; i < to; ++i) {
    const bool asleep =
        HoldsOne(sleep, i) && (channels.blocks < 0 || HoldsOne(recording.channels[std::size_t(channels.blocks)], i));
    text += asleep ? "1\n" : "0\n";
  }
  return text;
}

std::string FastFilePath() {
  // For example, a recording opened as "…/rec.v2.kvx" gives "<data directory>/rec.ebe".
  return Directory.DataDirectory + "/" + CutAtFirstDot(FileNamePart(FieldText(LastFilePath.fullPath))) + ".ebe";
}

bool RunFastExport() {
  DebugLog.Log("FAST Export", 1);
  const FastChannels channels = FindFastChannels(DataManager);
  // The sleep channel is checked before the program, so a recording without one shows only the
  // sleep-channel box.
  if (channels.sleep < 0) {
    MessageBox("Error... Sleep Channel not found.", "Fast Error");
    return false;
  }
  const std::string program = LocalSetting(kFastProgramSetting, "");
  if (!IsRunnableProgram(program)) {
    DebugLog.Log("FAST not found: " + program, 1);
    MessageBox("Error... FAST not found.", "FAST Error");
    return false;
  }
  const std::string path = FastFilePath();
  std::int32_t first = 0;
  // The default range stops two epochs short of the end: 1000 epochs write epochs 0 .. 997. A
  // recording without epochs gives -2, which FastFileText clamps to an empty range.
  std::int32_t end = std::int32_t(DataManager.channels[0].header.epochCount) - 2;
  // Its result is not used: on 0 or -1 the defaults above stand.
  FindAnalysisRange(DataManager, first, end);
  DebugLog.Log(path, 1);
  if (!WriteUserFile(path, FastFileText(DataManager, channels, first, end))) return false;
  if (StartProgram(program, {path})) return true;
  // A program that cannot be run is as good as none.
  DebugLog.Log("FAST could not be started: " + program, 1);
  MessageBox("Error... FAST not found.", "FAST Error");
  return false;
}

}  // namespace lt
