/*
 * Rescores the sleep/wake channel and derives two running sleep-minute totals from it, one per
 * 18:00-to-18:00 day and one over the last 720 epochs. AddPerformanceChannels needs the
 * life-measure and HPIM roles, adds missing outputs, zeroes the channels and scores them. It then
 * resets the sleep minute map for Totals, whose last recent total becomes HoursSleptTotal.
 */
#include "recordings/sleep/sleep_hours_channels.h"

#include <algorithm>
#include <vector>

#include "platform/text_format.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "recordings/sleep/minute_map.h"
#include "recordings/sleep/rescoring.h"
#include "recordings/sleep/sleep_scoring.h"

namespace lt {

float HoursSleptTotal = 0.0f;

namespace {

constexpr std::uint32_t kSixPm = 18 * 3600;
constexpr std::uint32_t kTwelveHours = 720;  // epochs of the recent window

// True when recorder time t falls exactly on 18:00:00 (counts of 2^31 and more have
// no calendar time).
bool IsSixPm(std::uint32_t t) {
  // For example, t = 3 * 86400 + 64800 is 18:00 on day 3 and passes, while a t of 2^31 or more
  // fails the signed test.
  return std::int32_t(t) >= 0 && t % 86400 == kSixPm;
}

bool CreateMissingChannels(SleepChannelRoles& roles) {
  const DerivedChannelSpec day{"SLP6", "Hours Sleep 6pm 6pm", kTypeSleepHoursDay, kClassAutoRange, 1, 24.0f};
  const DerivedChannelSpec recent{"SLP12", "Hours Sleep last 12 hours", kTypeSleepHoursRecent, kClassAutoRange, 1,
                                  18.0f};
  // All three outputs are budgeted together before any is added.
  if (RefuseDerivedChannels(DataManager, {roles.sleep, roles.hoursDay, roles.hoursRecent})) return false;
  return EnsureDerivedChannel(DataManager, roles.sleep, SleepChannelSpec()) &&
         EnsureDerivedChannel(DataManager, roles.hoursDay, day) &&
         EnsureDerivedChannel(DataManager, roles.hoursRecent, recent);
}

void Score(const SleepChannelRoles& roles) {
  const SleepScoringArrays a = ScoringArrays(DataManager, roles);
  // Unlike the sleep channels' pass, this one feeds no epoch ring or block analysis.
  for (std::uint32_t i = 0; i + 2 < a.epochs; ++i) {
    ScoreSleepEpoch(a, i);
    RescoreEpoch(SleepRescore, std::int32_t(i));
  }
}

// The totals run as sums that move with the epoch, so the pass is linear in the
// recording's length. Sleep values are 0.0 and 1.0, so the sums are exact.
float Totals(const SleepChannelRoles& roles, std::uint32_t epochs) {
  const float* sleep = DataManager.channels[std::size_t(roles.sleep)].values.data();
  ChannelRecord& day = DataManager.channels[std::size_t(roles.hoursDay)];
  ChannelRecord& recent = DataManager.channels[std::size_t(roles.hoursRecent)];
  const std::uint32_t start = DataManager.start;
  // Epoch i lies at start + i * epochLength, which IsSixPm compares against whole days of seconds.
  const std::uint32_t epochLength = DataManager.channels[0].header.epochLength;

  bool started = false;
  double daySum = 0.0, lastDay = 0.0, recentSum = 0.0;
  float last = 0.0f;
  for (std::uint32_t i = 0; i + 2 < epochs; ++i) {
    MinuteMapPush(SleepMinuteMap, sleep[i] >= 1.0f ? 1 : 0);
    // Nothing accumulates before the first 18:00, so the day channel reads 0 until a whole day has
    // closed. The 18:00 epoch itself still counts toward the day it closes.
    if (started) daySum += sleep[i];
    if (IsSixPm(start + i * epochLength)) {
      started = true;
      lastDay = daySum;
      daySum = 0.0;
      MinuteMapCount(SleepMinuteMap);
    }
    day.values[i] = float(lastDay * 60.0 / 60.0);
    day.valid[i] = 1;

    // Epochs (i - 720, i], epoch 0 never counting.
    if (i >= 1) recentSum += sleep[i];
    // At i = 721, sleep[1] leaves the sum, which then covers epochs 2 to 721, exactly 720 epochs.
    if (i > kTwelveHours) recentSum -= sleep[i - kTwelveHours];
    last = float(recentSum * 60.0 / 60.0);
    recent.values[i] = last;
    recent.valid[i] = 1;
  }
  // Nothing reads the recent count inside the pass; counting once leaves the map as
  // counting after every push would.
  if (epochs > 2) MinuteMapCountRecent(SleepMinuteMap);
  // The result is 0 when the recording has too few epochs for any pass.
  return last;
}

}  // namespace

// Truncates to whole minutes: 452.7 gives 452, shown as "07:32".
std::string HoursSleptText(float totalMinutes) {
  const int whole = int(totalMinutes);
  return FormatText("%02i:%02i", whole / 60, whole % 60);
}

void AddPerformanceChannels(int mode) {
  MinuteMapClearAll(IdleMinuteMap);
  SleepChannelRoles roles = FindSleepChannelRoles(DataManager, LifeMeasureTypes::EarlyAndFirmware);
  if (roles.lifeMeasure < 0 || roles.hpim < 0 || !CreateMissingChannels(roles)) {
    appServices().HidePleaseWait();
    return;
  }

  MinuteMapReset(SleepMinuteMap);
  MinuteMapReset(IdleMinuteMap);
  RescoreInit(SleepRescore, roles.sleep);
  // Totals writes only the epochs that channel 0 and all three channels hold.
  const std::uint32_t epochs = std::min({ChannelLength(DataManager, 0), ChannelLength(DataManager, roles.sleep),
                                         ChannelLength(DataManager, roles.hoursDay),
                                         ChannelLength(DataManager, roles.hoursRecent)});
  for (int channel : {roles.sleep, roles.hoursRecent, roles.hoursDay}) {
    std::vector<float>& values = DataManager.channels[std::size_t(channel)].values;
    // Zeroing to channel 0's length leaves the epochs that no pass reaches at 0.
    std::fill_n(values.begin(), std::min<std::size_t>(ChannelLength(DataManager, 0), values.size()), 0.0f);
  }
  Score(roles);
  // Scoring pushed into this map, so resetting it lets Totals rebuild it from the sleep channel as
  // it stands after scoring.
  MinuteMapReset(SleepMinuteMap);

  HoursSleptTotal = Totals(roles, epochs);
  const std::string text = HoursSleptText(HoursSleptTotal);
  appServices().HidePleaseWait();
  if (mode == 0) {
    appServices().ShowHoursSlept(text);
    appServices().ShowBlockSummary();
  }
}

}  // namespace lt
