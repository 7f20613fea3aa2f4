#include "recordings/import/heart_rate_file.h"

#include <cmath>
#include <limits>
#include <optional>

#include "recordings/import/import_channels.h"
#include "recordings/import/text_lines.h"

namespace lt {

namespace {

std::optional<HeartRateSample> ParseSample(std::string_view line) {
  const auto fields = SplitFields(line, ',');
  if (fields.size() < 3) return std::nullopt;
  const auto stamp = ParseNumberField(fields[1]);
  // Whole seconds, cut toward zero; a stamp no 64-bit count can hold is no time at all.
  if (!stamp || std::fabs(*stamp) >= 9.2e18) return std::nullopt;
  HeartRateSample sample;
  sample.unixSeconds = static_cast<std::int64_t>(std::trunc(*stamp));
  if (IsBlankField(fields[2])) return sample;
  // Read as an integer: a rate written with decimals ("72.0") counts by its whole part.
  const auto rate = ParseNumberField(fields[2]);
  if (!rate) return std::nullopt;
  const double whole = std::trunc(*rate);
  if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  sample.rate = static_cast<std::int32_t>(whole);
  return sample;
}

}  // namespace

std::size_t MaxHeartRateFileBytes() { return std::size_t{kMaxImportRecords} * kMaxHeartRateLineBytes; }

HeartRateText ParseHeartRateText(std::string_view text) {
  HeartRateText result;
  LineCursor lines(text);
  while (const auto line = lines.Next()) {
    if (IsBlankField(*line)) continue;
    const bool room = result.samples.size() < kMaxImportRecords;
    if (const auto sample = room ? ParseSample(*line) : std::nullopt) {
      result.samples.push_back(*sample);
    } else {
      ++result.skippedLines;
    }
  }
  return result;
}

}  // namespace lt
