/*
 * Text helpers that work on string_views into the caller's text: LineCursor cuts out lines,
 * SplitFields and SplitWords cut a line apart, and the parse functions accept a field only when
 * the whole trimmed field is one number. The results are views, so each stays valid only as long
 * as the text it came from.
 */
#include "recordings/import/text_lines.h"

#include <charconv>
#include <cmath>

namespace lt {

namespace {

std::string_view Trim(std::string_view field) {
  const auto first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = field.find_last_not_of(" \t");
  return field.substr(first, last - first + 1);
}

// from_chars takes no leading '+'; the files may carry one.
std::string_view DropPlus(std::string_view field) {
  // "+12" becomes "12"; "+-3" and a lone "+" keep their sign and then fail to parse.
  if (field.size() > 1 && field.front() == '+' && field[1] != '-') field.remove_prefix(1);
  return field;
}

}  // namespace

std::optional<std::string_view> LineCursor::Next() {
  if (rest_.empty()) return std::nullopt;
  const auto end = rest_.find('\n');
  std::string_view line = rest_.substr(0, end);
  // "a\r\nb" gives "a" then "b"; after "a\n" the rest is empty, so the next call gives nothing
  // rather than an empty line.
  rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto end = line.find(separator);
    // "1,,2" gives "1", "" and "2"; an empty line gives one empty field.
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return fields;
    line.remove_prefix(end + 1);
  }
}

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  for (;;) {
    const auto begin = line.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return words;
    line.remove_prefix(begin);
    const auto end = line.find_first_of(" \t");
    words.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return words;
    line.remove_prefix(end);
  }
}

std::optional<std::int64_t> ParseIntegerField(std::string_view field) {
  field = DropPlus(Trim(field));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Trailing text such as "12x", or a value beyond 64 bits, refuses the field.
  if (error != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseNumberField(std::string_view field) {
  field = DropPlus(Trim(field));
  double value = 0.0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value,
                                            std::chars_format::general);
  // from_chars also reads "inf" and "nan", which isfinite then refuses.
  if (error != std::errc() || end != field.data() + field.size() || field.empty() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool IsBlankField(std::string_view field) { return Trim(field).empty(); }

}  // namespace lt
