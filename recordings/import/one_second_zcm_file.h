#pragma once
// The developers' one-second activity file: the chart window's current page of channel 0
// spread over one-second lines, for comparison with one-second activity counters.

namespace lt {

inline constexpr const char* kOneSecondFileName = "one_second_zcm.csv";
inline constexpr const char* kOneSecondFirstLine = "1271288400";

// Writes "one_second_zcm.csv" in the current directory: the first line, then per epoch of
// the page 60 lines: 59 of v / 60 and one of the rest, v being the whole part of the
// value. Epochs beyond channel 0's end are not written.
void WriteOneSecondZcmFile();

}  // namespace lt
