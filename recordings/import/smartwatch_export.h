#pragma once
// The smartwatch's text export of per-minute activity:
//   lines 1-4  not used (line 3 carries a number the program does not need)
//   line 5     start, "year-month-day hour:minute:second"
//   line 6     not used
//   line 7 on  one record a line: "activity,life activity" (decimal integers)
// Records that do not parse, and records beyond kMaxImportRecords, are skipped and counted; the last line is read whether or
// not a line end follows it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "recordings/import/import_time.h"
#include "recordings/import/parse_result.h"

namespace lt {

struct SmartwatchExport {
  CalendarTime start;
  std::vector<float> activity;
  std::vector<float> lifeActivity;
  std::size_t skippedLines = 0;
};

// The largest file taken: six head lines of at most 4096 characters and kMaxImportRecords
// record lines of two 32-bit integers ("%i,%i" and a CR LF line end).
inline constexpr std::size_t kMaxSmartwatchHeadLineBytes = 4096;
inline constexpr std::size_t kMaxSmartwatchRecordLineBytes = 25;
std::size_t MaxSmartwatchFileBytes();

inline constexpr const char* kSmartwatchNoStartText = "The file has no valid start time on line 5";

ParseResult<SmartwatchExport> ParseSmartwatchExport(std::string_view text);

}  // namespace lt
