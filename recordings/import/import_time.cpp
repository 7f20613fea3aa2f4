/*
 * Converts calendar times and Unix seconds into recorder seconds, refusing years outside 1980 to
 * 2100 and counts above the largest signed 32-bit value; Unix seconds go through the PC's local
 * time zone first.
 */
#include "recordings/import/import_time.h"

#include <ctime>
#include <limits>

#include "recordings/recorder_time.h"

namespace lt {

std::optional<std::uint32_t> CalendarToRecorderTime(const CalendarTime& t) {
  // Years past 2100 would wrap the 32-bit count back into range; they are out of it anyway.
  if (t.year < 1980 || t.year > 2100) return std::nullopt;
  const std::uint32_t seconds = DateTimeToSeconds(t.hour, t.minute, t.second, t.day, t.month, t.year);
  if (seconds > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return seconds;
}

std::optional<std::uint32_t> UnixSecondsToRecorderTime(std::int64_t unixSeconds) {
  const auto when = static_cast<std::time_t>(unixSeconds);
  // The cast is checked by casting back, so a time_t narrower than 64 bits refuses a value it
  // cannot hold instead of truncating it.
  if (static_cast<std::int64_t>(when) != unixSeconds) return std::nullopt;
  std::tm local{};
  if (!localtime_r(&when, &local)) return std::nullopt;
  return CalendarToRecorderTime(CalendarTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                             local.tm_hour, local.tm_min, local.tm_sec});
}

}  // namespace lt
