#pragma once
// The heart-rate text file (*.hrf): one sample a line, three comma-separated fields:
// a field the program does not use, a time stamp in seconds since 1970-01-01 00:00 UTC
// (a decimal number; whole seconds count) and the heart rate (an integer; decimals count
// by their whole part; blank is 0).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lt {

// The largest file taken: kMaxImportRecords lines, each of an unused field, a time stamp
// and a rate in at most 64 characters.
inline constexpr std::size_t kMaxHeartRateLineBytes = 64;
std::size_t MaxHeartRateFileBytes();

struct HeartRateSample {
  std::int64_t unixSeconds = 0;
  std::int32_t rate = 0;
};

struct HeartRateText {
  std::vector<HeartRateSample> samples;  // in file order
  std::size_t skippedLines = 0;          // non-empty lines that hold no sample, and samples
                                         // beyond kMaxImportRecords
};

HeartRateText ParseHeartRateText(std::string_view text);

}  // namespace lt
