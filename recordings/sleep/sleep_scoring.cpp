/*
 * Binds the arrays of one scoring pass and scores single epochs into the sleep channel, pushing
 * into the idle and sleep minute maps as it goes.
 */
#include "recordings/sleep/sleep_scoring.h"

#include <algorithm>

#include "recordings/sleep/cole_kripke.h"
#include "recordings/sleep/minute_map.h"

namespace lt {

SleepScoringArrays ScoringArrays(CKVXDataManager& dm, const SleepChannelRoles& roles) {
  SleepScoringArrays a;
  // Any missing role leaves the pointers null and epochs at 0, so a pass bounded by i + 2 < epochs
  // runs no epoch.
  if (roles.lifeMeasure < 0 || roles.activity < 0 || roles.sleep < 0) return a;
  a.lifeMeasure = dm.channels[std::size_t(roles.lifeMeasure)].values.data();
  a.activity = dm.channels[std::size_t(roles.activity)].values.data();
  ChannelRecord& sleep = dm.channels[std::size_t(roles.sleep)];
  a.sleep = sleep.values.data();
  a.sleepValid = sleep.valid.data();
  a.epochs = std::min({ChannelLength(dm, 0), ChannelLength(dm, roles.lifeMeasure), ChannelLength(dm, roles.activity),
                       ChannelLength(dm, roles.sleep)});
  return a;
}

float ScoreSleepEpoch(const SleepScoringArrays& a, std::uint32_t i) {
  MinuteMapPush(IdleMinuteMap, a.lifeMeasure[i] >= kLifeMeasureOnWrist ? 1 : 0);
  // The first four epochs are always wake and push no sleep minute.
  if (i < 4) {
    a.sleep[i] = 0.0f;
    a.sleepValid[i] = 0;
    return 0.0f;
  }
  const float score = ColeKripkeScore(ColeKripkeIndex(a.activity, i));
  a.sleep[i] = score;
  a.sleepValid[i] = 1;
  MinuteMapPush(SleepMinuteMap, score == 1.0f ? 1 : 0);
  return score;
}

}  // namespace lt
