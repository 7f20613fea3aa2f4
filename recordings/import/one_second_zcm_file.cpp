/*
 * Writes a CSV for comparison with one-second counters: a fixed first line, then each epoch of
 * channel 0 on the chart's current page spread over 60 lines whose sum is its whole value.
 */
#include "recordings/import/one_second_zcm_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "recordings/files/written_file.h"

namespace lt {

namespace {

// The whole part of a value as an int; values an int cannot hold are held at its ends.
int WholePart(float value) {
  if (std::isnan(value)) return 0;
  const double whole = std::trunc(static_cast<double>(value));
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

}  // namespace

void WriteOneSecondZcmFile() {
  WriteUserFile(kOneSecondFileName, [](std::FILE* out) {
    std::fprintf(out, "%s\n", kOneSecondFirstLine);
    if (DataManager.channelCount <= 0) return;
    const ChannelRecord& channel = DataManager.channels[0];
    const std::int64_t end = std::min<std::int64_t>(channel.header.epochCount, channel.values.size());
    const std::int64_t pageStart = appServices().PageStart();
    const std::int64_t pageEnd = pageStart + appServices().PageLength();
    // The page is clipped to 0 and to the stored epochs (the smaller of the header count and the
    // values held), so an empty or past-the-end page writes only the first line.
    const std::int64_t first = std::max<std::int64_t>(pageStart, 0);
    const std::int64_t last = std::min(pageEnd, end);
    for (std::int64_t e = first; e < last; ++e) {
      const long long v = WholePart(channel.values[static_cast<std::size_t>(e)]);
      // Truncating division: v = 125 gives q = 2, 59 lines of 2 (118) and a last line of 7,
      // summing to 125; v = -125 gives q = -2 and a last line of -7.
      const long long q = v / 60;
      for (int s = 0; s < 59; ++s) std::fprintf(out, "%lld\n", q);
      std::fprintf(out, "%lld\n", v - 59 * q);
    }
  });
}

}  // namespace lt
