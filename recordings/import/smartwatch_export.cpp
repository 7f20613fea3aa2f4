#include "recordings/import/smartwatch_export.h"

#include <limits>
#include <optional>

#include "recordings/import/import_channels.h"
#include "recordings/import/text_lines.h"

namespace lt {

namespace {

constexpr std::size_t kStartLine = 4;   // 0-based: line 5
constexpr std::size_t kFirstRecord = 6; // 0-based: line 7

// Reads "year-month-day hour:minute:second" (anything after it, such as a zone, is not
// used); every field must be an integer in its calendar range, so that a damaged line
// refuses the file instead of shifting the recording.
std::optional<CalendarTime> ParseStart(std::string_view line) {
  const auto words = SplitWords(line);
  if (words.size() < 2) return std::nullopt;
  const auto date = SplitFields(words[0], '-');
  const auto time = SplitFields(words[1], ':');
  if (date.size() != 3 || time.size() != 3) return std::nullopt;
  int parts[6];
  const std::string_view texts[6] = {date[0], date[1], date[2], time[0], time[1], time[2]};
  const int low[6] = {1, 1, 1, 0, 0, 0};
  const int high[6] = {9999, 12, 31, 23, 59, 59};
  for (int i = 0; i < 6; ++i) {
    const auto v = ParseIntegerField(texts[i]);
    // Each field has its own range, so for example hour 24 or minute 60 refuses the start line.
    if (!v || *v < low[i] || *v > high[i]) return std::nullopt;
    parts[i] = static_cast<int>(*v);
  }
  return CalendarTime{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

std::optional<float> RecordField(std::string_view field) {
  const auto v = ParseIntegerField(field);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<float>(*v);
}

}  // namespace

std::size_t MaxSmartwatchFileBytes() {
  return kFirstRecord * kMaxSmartwatchHeadLineBytes + std::size_t{kMaxImportRecords} * kMaxSmartwatchRecordLineBytes;
}

ParseResult<SmartwatchExport> ParseSmartwatchExport(std::string_view text) {
  using Result = ParseResult<SmartwatchExport>;
  LineCursor lines(text);
  std::optional<std::string_view> line;
  // Keeps only the fifth line; a file of fewer than five lines leaves line empty, because Next
  // keeps returning nothing once the text is used up.
  for (std::size_t i = 0; i <= kStartLine; ++i) line = lines.Next();
  const auto start = line ? ParseStart(*line) : std::nullopt;
  if (!start) return Result::fail(kSmartwatchNoStartText);
  lines.Next();  // line 6, not used

  SmartwatchExport result;
  result.start = *start;
  while ((line = lines.Next())) {
    if (IsBlankField(*line)) continue;
    // Lines past the cap are counted as skipped rather than read, so the file still parses and its
    // first kMaxImportRecords records are kept.
    if (result.activity.size() >= kMaxImportRecords) {
      ++result.skippedLines;
      continue;
    }
    const auto fields = SplitFields(*line, ',');
    // Both fields must be present and fit an int: "12,7" gives 12 and 7, fields after the second
    // are ignored, and "12" alone is skipped.
    const auto activity = fields.size() >= 2 ? RecordField(fields[0]) : std::nullopt;
    const auto life = fields.size() >= 2 ? RecordField(fields[1]) : std::nullopt;
    if (!activity || !life) {
      ++result.skippedLines;
      continue;
    }
    result.activity.push_back(*activity);
    result.lifeActivity.push_back(*life);
  }
  return Result::ok(std::move(result));
}

}  // namespace lt
