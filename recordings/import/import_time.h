#pragma once
// Start times of foreign files as recorder time (seconds since 1980-01-01 00:00 on the
// recorder's clock, which keeps the wearer's local time). A time the recorder's clock
// cannot hold, before 1980 or from 2^31 seconds on (where the date texts read "Error"),
// is refused rather than wrapped into a wrong date.

#include <cstdint>
#include <optional>

namespace lt {

struct CalendarTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

std::optional<std::uint32_t> CalendarToRecorderTime(const CalendarTime& t);

// Seconds since 1970-01-01 00:00 UTC, taken as the PC's local calendar time.
std::optional<std::uint32_t> UnixSecondsToRecorderTime(std::int64_t unixSeconds);

}  // namespace lt
