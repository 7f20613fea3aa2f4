#pragma once
// Where the sleep derivations find their input channels and their outputs in the
// recording, and how they add a missing output channel.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "recordings/data_manager.h"

namespace lt {

// Type codes of the channels the sleep derivations read and write.
inline constexpr std::uint16_t kTypeLifeMeasureEarly = 50;
inline constexpr std::uint16_t kTypeFirmwareLifeMeasure = 55;
inline constexpr std::uint16_t kTypeLifeMeasureRaw = 58;  // also the NXR logger's on-wrist channel
inline constexpr std::uint16_t kTypeSleep = 9;
inline constexpr std::uint16_t kTypeSleepGoal = 17;       // also the NXR logger's performance channel
inline constexpr std::uint16_t kTypeDaySleep = 18;
inline constexpr std::uint16_t kTypeSleepHoursDay = 75;
inline constexpr std::uint16_t kTypeSleepHoursRecent = 76;
inline constexpr std::uint16_t kTypeHpim = 114;

// Slots of the channels in their roles; -1 where the recording has none. The last
// match wins.
struct SleepChannelRoles {
  int lifeMeasure = -1;
  int activity = -1;  // "ZCM" of type 8, else channel 0
  int sleep = -1;
  int sleepBlocks = -1;
  int sleepGoal = -1;
  int hoursDay = -1;
  int hoursRecent = -1;
  int hpim = -1;
};

enum class LifeMeasureTypes {
  AnyForm,      // 50, 55 and 58 (not an on-wrist channel tagged "ONWS")
  EarlyAndFirmware,  // 50 and 55
};

// Outputs are matched by type and tag, so channels imported under the same type for
// another purpose (an NXR logger's "SBLK" and "PERF") are never overwritten.
SleepChannelRoles FindSleepChannelRoles(const CKVXDataManager& dm, LifeMeasureTypes lifeTypes);

// A sleep-reservoir channel "RVLT" (not another channel of its type).
bool IsSleepGoalChannel(const ChannelHeader& h);

struct DerivedChannelSpec {
  const char* tag;
  std::string description;
  std::uint16_t type;
  std::uint16_t channelClass;
  std::uint16_t auxCode;
  float displayMax;
};

// Adds a one-minute channel of channel 0's epoch count, its header texts taken from
// channel 0; its slot, or -1 when the recording has no slot left.
int AddDerivedChannel(CKVXDataManager& dm, const DerivedChannelSpec& spec);
// Logs and shows why the channels of the roles that have none (below 0) may not be added, each
// of channel 0's epoch count: true when the recording with them would not fit its budget.
bool RefuseDerivedChannels(const CKVXDataManager& dm, std::initializer_list<int> roles);
// Adds the channel when its role has none; false when there is none afterwards.
bool EnsureDerivedChannel(CKVXDataManager& dm, int& role, const DerivedChannelSpec& spec);

// The sleep/wake channel that both derivations score into.
DerivedChannelSpec SleepChannelSpec();

// Epochs that a slot's arrays hold values for.
std::uint32_t ChannelLength(const CKVXDataManager& dm, int channel);

}  // namespace lt
