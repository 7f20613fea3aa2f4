#pragma once
// Adds a heart-rate channel ("HR", type 23, one-minute slots from the recording's start)
// to the recording now open, from a heart-rate text file (*.hrf).

#include <cstdint>
#include <string>

namespace lt {

inline constexpr std::uint16_t kTypeHeartRate = 23;
inline constexpr const char* kHeartRateNeedsRecordingText =
    "Open a recording before importing a heart-rate file";

// Shows the chart window afterwards. A file that cannot be read, or a recording with no
// channel to take the length from, is refused with a message and changes nothing. A
// second import fills the heart-rate channel that is there already.
void ReadHeartRateFile(const std::string& path);

}  // namespace lt
