/*
 * Derives the sleep/wake, sleep-block and reservoir channels of the open recording in one ordered
 * pass over shared globals. AddSleepChannels primes the reservoir, block analysis and minute maps,
 * finds the roles and adds missing outputs. Scoring then writes each epoch's sleep value while
 * feeding the epoch ring, the rescoring and the block analysis. The finished blocks become
 * intervals, and only then does the reservoir read the sleep and block channels.
 */
#include "recordings/sleep/sleep_channels.h"

#include <algorithm>

#include "platform/text_format.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/minute_map.h"
#include "recordings/sleep/rescoring.h"
#include "recordings/sleep/sleep_blocks.h"
#include "recordings/sleep/sleep_goal.h"
#include "recordings/sleep/sleep_reservoir.h"
#include "recordings/sleep/sleep_scoring.h"

namespace lt {

namespace {

// Activity count above which an epoch carries the activity bit.
constexpr float kActiveCount = 199.0f;
// The block analysis looks this many epochs behind the newest.
constexpr std::uint32_t kBlockLookback = 60;

// Minutes from 06:00 to the clock time of the recording's start (0 before 06:00).
int MinutesPastSix(std::uint32_t start) {
  // For example, a start at 08:30 gives 510 - 360 = 150, and any start up to 06:00 gives 0.
  int month, day, year, hour, minute, second;
  SecondsToDateTime(start, month, day, year, hour, minute, second);
  const int m = hour * 60 + minute;
  return m > 360 ? m - 360 : 0;
}

// Gives every reservoir channel already in the recording a display ceiling of 100, since its
// values are percentages; the loop stops at the smaller of the channel count and kMaxChannels.
void ShowSleepGoalsInPercent() {
  for (int k = 0; k < DataManager.channelCount && k < kMaxChannels; ++k) {
    ChannelHeader& h = DataManager.channels[std::size_t(k)].header;
    if (IsSleepGoalChannel(h)) h.displayMax = 100.0f;
  }
}

bool CreateMissingChannels(SleepChannelRoles& roles, float goal) {
  const DerivedChannelSpec blocks{"SBLK", "Sleep Blocks", kTypeSleepBlocks, kClassInterval, 4, 1.0f};
  const DerivedChannelSpec reservoir{"RVLT", FormatText("Rest Vault - Sleep Goal = %02.2f", double(goal)),
                                     kTypeSleepGoal, kClassAutoRange, 1, 100.0f};
  // The budget is checked for all three roles before any channel is added, so a short budget adds
  // none of them. The chain that follows stops at the first channel that cannot be added.
  if (RefuseDerivedChannels(DataManager, {roles.sleep, roles.sleepBlocks, roles.sleepGoal})) return false;
  return EnsureDerivedChannel(DataManager, roles.sleep, SleepChannelSpec()) &&
         EnsureDerivedChannel(DataManager, roles.sleepBlocks, blocks) &&
         EnsureDerivedChannel(DataManager, roles.sleepGoal, reservoir);
}

void ScoreAndFindBlocks(const SleepChannelRoles& roles) {
  const SleepScoringArrays a = ScoringArrays(DataManager, roles);
  // Clears the sleep values over channel 0's length, so the last two epochs, which the pass below
  // never scores, read as wake.
  const std::uint32_t sleepEpochs = std::min(ChannelLength(DataManager, 0), ChannelLength(DataManager, roles.sleep));
  std::fill_n(a.sleep, sleepEpochs, 0.0f);

  const bool hasHpim = roles.hpim >= 0;
  // Written as i + 2 < epochs so that a recording of 0 or 1 epochs runs no pass instead of
  // wrapping round.
  for (std::uint32_t i = 0; i + 2 < a.epochs; ++i) {
    BlockPushEpoch(SleepBlocks, SleepEpochRing);
    const bool sleep = ScoreSleepEpoch(a, i) == 1.0f;
    if (sleep) RingSetFlagsBack(SleepEpochRing, 0, kRingSleep, 1);
    if (a.lifeMeasure[i] > kLifeMeasureOnWrist)
      RingSetFlagsBack(SleepEpochRing, 0, kRingOnWrist, 1);
    else
      RingClearFlagsBack(SleepEpochRing, 0, kRingOnWrist, 1);
    RescoreEpoch(SleepRescore, std::int32_t(i));
    if (hasHpim) RingSetActivityBack(SleepEpochRing, 0, a.activity[i] > kActiveCount);
    if (i > kBlockLookback) BlockStep(SleepBlocks, SleepEpochRing, kBlockLookback);
  }
  BlockFinish(SleepBlocks, SleepEpochRing);
}

// Writes each block whose ends are both known as an interval of epoch numbers times 60, so block
// 120 to 480 becomes 7200 to 28800. Skipped blocks leave no gap, and at most kMaxIntervals are
// written.
void WriteBlockIntervals(int channel) {
  ChannelRecord& slot = DataManager.channels[std::size_t(channel)];
  int count = 0;
  for (int b = 0; b < SleepBlocks.blocks && count < kMaxIntervals; ++b) {
    const std::uint32_t start = SleepBlocks.sleepStart[std::size_t(b)];
    const std::uint32_t end = SleepBlocks.sleepEnd[std::size_t(b)];
    if (start == kNoEpoch || end == kNoEpoch) continue;
    slot.intervalStarts[std::size_t(count)] = start * 60;
    slot.intervalEnds[std::size_t(count)] = end * 60;
    ++count;
  }
  slot.header.intervalCount = std::int16_t(count);
  DataManager.BuildIntervalChannel(channel);
}

void RunReservoir(const SleepChannelRoles& roles, SleepReservoir& reservoir) {
  ChannelRecord& goal = DataManager.channels[std::size_t(roles.sleepGoal)];
  const float* sleep = DataManager.channels[std::size_t(roles.sleep)].values.data();
  const float* blocks = DataManager.channels[std::size_t(roles.sleepBlocks)].values.data();
  const std::uint32_t sleepEpochs = ChannelLength(DataManager, roles.sleep);
  const std::uint32_t blockEpochs = ChannelLength(DataManager, roles.sleepBlocks);
  const std::uint32_t epochs = std::min(ChannelLength(DataManager, 0), ChannelLength(DataManager, roles.sleepGoal));
  for (std::uint32_t i = 0; i < epochs; ++i) {
    // An epoch counts as asleep only when it is scored sleep and lies inside a block; epochs past
    // either channel's length count as awake.
    const bool asleep = i < sleepEpochs && i < blockEpochs && sleep[i] == 1.0f && blocks[i] == 1.0f;
    goal.values[i] = SleepReservoirStep(reservoir, asleep ? 1 : 0);
    goal.valid[i] = 1;
  }
}

}  // namespace

void AddSleepChannels(float sleepGoalHours) {
  const float goal = UsableSleepGoal(sleepGoalHours);
  SleepReservoir reservoir;
  SleepReservoirInit(reservoir);
  MinuteMapClearAll(IdleMinuteMap);
  SleepReservoirSetGoal(reservoir, goal, MinutesPastSix(DataManager.start), 2880.0f);
  BlockInit(SleepBlocks, SleepEpochRing);

  SleepChannelRoles roles = FindSleepChannelRoles(DataManager, LifeMeasureTypes::AnyForm);
  ShowSleepGoalsInPercent();
  // Without a life-measure channel, or when the outputs cannot be added, nothing is scored, and
  // the please-wait notice is hidden on both paths.
  if (roles.lifeMeasure < 0 || !CreateMissingChannels(roles, goal)) {
    appServices().HidePleaseWait();
    return;
  }

  MinuteMapReset(SleepMinuteMap);
  MinuteMapReset(IdleMinuteMap);
  RescoreInit(SleepRescore, roles.sleep);
  ScoreAndFindBlocks(roles);
  WriteBlockIntervals(roles.sleepBlocks);
  RunReservoir(roles, reservoir);
  appServices().HidePleaseWait();
}

}  // namespace lt
