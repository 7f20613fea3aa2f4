#pragma once
// Times of the recording now open as the summaries and exports write them.

#include <cstdint>
#include <string>

namespace lt {

// "%02i:%02i:%02i": a length in seconds as hours, minutes and seconds.
std::string EpochLengthText(std::uint32_t seconds);

// Recorder seconds of an epoch of the recording. Channels sampled several times a second
// (first channel of type 100, 101 or 102: 16, 10 or 50 per second) count in samples;
// every other recording in epochs of the first channel's length.
std::uint32_t EpochTimeSeconds(std::uint32_t epoch);
// The same as "mm/dd/yy hh:mm:ss".
std::string EpochTimeText(std::uint32_t epoch);

}  // namespace lt
