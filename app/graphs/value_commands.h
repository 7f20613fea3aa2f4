#pragma once
// The chart window's commands that rework the values of the open recording in place:
// the offset subtraction of the 290..293 channels, the ZCM correction of channel 0, the
// running step total and the life-measure offset conversion. They change the recording
// in memory only; it reaches a file when it is saved. Gap marks (IsGapMark) stay as they
// are in the first three.

#include <cstdint>
#include <initializer_list>

namespace lt {

class CKVXDataManager;

// The last channel (highest index) of one of the types; -1 when there is none.
int LastChannelOfType(const CKVXDataManager& recording, std::initializer_list<std::uint16_t> types);

// Types 290 and 291 lose 1.2, 292 loses 14.0 and 293 loses 24.0; results below 0 become 0.
void SubtractTypeOffsets(CKVXDataManager& recording);

// "ZCM": every value v of channel 0 becomes 0.48526811 v + 0.00086043 v².
void ScaleZcmChannel(CKVXDataManager& recording);

// "Steps": the steps channel (type 115) becomes the running total of the steps taken
// while the life measure (type 50, 55 or 154) is above 1000, in whole steps. Nothing
// happens without both channels.
void AccumulateSteps(CKVXDataManager& recording);

// The life-measure conversion's channels and the offset it starts from.
inline constexpr std::uint16_t kLifeInputType = 150;
inline constexpr std::uint16_t kLifeOutputType = 50;
inline constexpr std::uint32_t kDefaultLifeOffset = 35000;
// The value that marks an epoch off the wrist in the converted channel.
inline constexpr float kLifeSentinel = 10000.0f;

// The first step of the conversion for one raw value: above 1.2 x offset the sentinel,
// below the offset (or no number) 0.0, else its distance from the offset.
float LifeValueFromOffset(float raw, std::uint32_t offset);

// The limit above which a converted value becomes the sentinel. The tests run in this
// order, the first that holds deciding: above 30000: 1000; above 40000: 1500; above
// 50000: 1000; above 55000: 1000 (so every offset above 30000 gets 1000). An offset of
// 30000 or less gets 1000 too: the limit the tests give every offset they cover.
float LifeMeasureLimit(std::uint32_t offset);

// Converts the input channel's raw values into the output channel over channel 0's
// epochs: each value as LifeValueFromOffset gives it; each run between two sentinels
// then takes its whole average (a run shorter than 10 epochs the sentinel); averages
// above the limit become the sentinel, and where the input is exactly 0.0 the output is
// 0.0. The epochs after the last sentinel keep their first-step values until the limit.
void ConvertLifeMeasures(CKVXDataManager& recording, int input, int output, std::uint32_t offset);

}  // namespace lt
