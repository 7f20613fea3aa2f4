/*
 * Maps the recording's channels to the sleep roles by header type, and by tag where one is
 * required. It adds any missing derived channel as a copy of channel 0's header. Before adding, it
 * checks the recording size budget. A negative role means that channel is absent.
 */
#include "recordings/sleep/sleep_channel_roles.h"

#include <algorithm>

#include "recordings/byte_fields.h"
#include "recordings/recording_budget.h"

namespace lt {

namespace {

bool Is(const ChannelHeader& h, std::uint16_t type, const char* tag) {
  return h.type == type && FieldText(h.tag) == tag;
}

}  // namespace

bool IsSleepGoalChannel(const ChannelHeader& h) {
  return Is(h, kTypeSleepGoal, "RVLT");
}

SleepChannelRoles FindSleepChannelRoles(const CKVXDataManager& dm, LifeMeasureTypes lifeTypes) {
  SleepChannelRoles roles;
  // The count is clamped so that a damaged channel count cannot index past the channel array.
  const int count = std::clamp<int>(dm.channelCount, 0, kMaxChannels);
  for (int k = 0; k < count; ++k) {
    const ChannelHeader& h = dm.channels[std::size_t(k)].header;
    // In AnyForm mode, raw life-measure channels also qualify, except one tagged "ONWS".
    const bool life = h.type == kTypeLifeMeasureEarly || h.type == kTypeFirmwareLifeMeasure ||
                      (lifeTypes == LifeMeasureTypes::AnyForm && h.type == kTypeLifeMeasureRaw &&
                       FieldText(h.tag) != "ONWS");
    // Later matches overwrite earlier ones, so for each role the last matching channel wins.
    if (life) roles.lifeMeasure = k;
    if (Is(h, kTypeZcm, "ZCM")) roles.activity = k;
    if (Is(h, kTypeSleep, "SLEEP")) roles.sleep = k;
    if (Is(h, kTypeSleepBlocks, "SBLK")) roles.sleepBlocks = k;
    if (IsSleepGoalChannel(h)) roles.sleepGoal = k;
    if (h.type == kTypeSleepHoursDay) roles.hoursDay = k;
    if (h.type == kTypeSleepHoursRecent) roles.hoursRecent = k;
    if (h.type == kTypeHpim) roles.hpim = k;
  }
  // Without a ZCM channel, activity falls back to channel 0.
  if (roles.activity < 0 && count > 0) roles.activity = 0;
  return roles;
}

int AddDerivedChannel(CKVXDataManager& dm, const DerivedChannelSpec& spec) {
  // Channel 0 must exist to serve as the template, and a free slot must remain; otherwise the
  // result is -1.
  if (dm.channelCount <= 0 || dm.channelCount >= kMaxChannels) return -1;
  // Every field not set below, including epochCount, comes from channel 0, so the new channel has
  // channel 0's length.
  ChannelHeader h = dm.channels[0].header;
  CopyFixedText(h.tag, spec.tag);
  CopyFixedText(h.description, spec.description);
  h.type = spec.type;
  h.channelClass = spec.channelClass;
  h.auxCode = spec.auxCode;
  h.intervalCount = 0;
  h.epochLength = 60;  // the sleep channels are minute channels whatever the recording's epoch
  h.displayMax = spec.displayMax;
  h.rangeFlag = 1;
  const std::uint32_t epochs = h.epochCount;
  // A non-zero result from AddChannel is failure. On success the new channel is the last slot.
  if (dm.AddChannel(h, epochs) != 0) return -1;
  return dm.channelCount - 1;
}

bool RefuseDerivedChannels(const CKVXDataManager& dm, std::initializer_list<int> roles) {
  // Each missing role will add one channel of channel 0's epoch count, so the held size grows by
  // that much per role before the budget is checked.
  const auto missing = std::count_if(roles.begin(), roles.end(), [](int role) { return role < 0; });
  if (missing == 0 || dm.channelCount <= 0) return false;
  RecordingSize size = HeldRecordingSize(dm);
  size.Add(dm.channels[0].header.epochCount, static_cast<int>(missing));
  return RefuseOversizedRecording(size, RecordingRoad::DerivedChannels);
}

bool EnsureDerivedChannel(CKVXDataManager& dm, int& role, const DerivedChannelSpec& spec) {
  // A role already present is kept. On failure the role stays negative and false is returned.
  if (role < 0) role = AddDerivedChannel(dm, spec);
  return role >= 0;
}

DerivedChannelSpec SleepChannelSpec() {
  return {"SLEEP", "Sleep Channel", kTypeSleep, kClassTwoState, 2, 1.0f};
}

std::uint32_t ChannelLength(const CKVXDataManager& dm, int channel) {
  // A slot outside the recording's channels gives length 0.
  if (channel < 0 || channel >= dm.channelCount || channel >= kMaxChannels) return 0;
  const ChannelRecord& slot = dm.channels[std::size_t(channel)];
  return slot.HeldEpochs();
}

}  // namespace lt
