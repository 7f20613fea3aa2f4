#pragma once
// The chart window's time texts: the recorder time at which an epoch of the recording
// starts, and where the recording ends. Recordings whose first channel counts samples
// (types 200..202, 281, 282) turn sample counts into seconds; every other recording counts
// epochs of the first channel's length.

#include <cstdint>
#include <string>

namespace lt {

class CKVXDataManager;

// What the time texts are worked out from: the recording's start and duration and its
// first channel's type code and epoch length.
struct ChartTimeBase {
  std::uint32_t start = 0;
  std::uint32_t duration = 0;
  std::uint16_t firstType = 0;
  std::uint32_t epochLength = 0;  // seconds
};

ChartTimeBase TimeBaseOf(const CKVXDataManager& recording);

// Recorder seconds at which epoch e begins.
std::uint32_t EpochSeconds(const ChartTimeBase& base, std::int64_t epoch);
// "mm/dd/yy hh:mm:ss" of epoch e.
std::string EpochTimeText(const ChartTimeBase& base, std::int64_t epoch);
// "mm/dd/yy hh:mm:ss" of the recording's end.
std::string EndTimeText(const ChartTimeBase& base);

}  // namespace lt
