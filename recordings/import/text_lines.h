#pragma once
// Line and field reading shared by the text importers. Foreign text files come with
// LF or CR LF line ends, sometimes without a line end after the last line, and now and
// then with lines that are not data at all; these helpers never read past the text.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lt {

// Walks the lines of a text, split at LF with a CR before it dropped, one at a time and
// without keeping them, so a file of many short lines costs no memory of its own. A last
// line without a line end is a line like any other; the empty piece after a final line
// end is not.
class LineCursor {
public:
  explicit LineCursor(std::string_view text) : rest_(text) {}
  // The next line, or nothing once the text is used up.
  std::optional<std::string_view> Next();

private:
  std::string_view rest_;
};

// The fields of a line, split at every separator (empty fields kept).
std::vector<std::string_view> SplitFields(std::string_view line, char separator);

// The words of a line: the runs of characters between blanks and tabs.
std::vector<std::string_view> SplitWords(std::string_view line);

// A field that holds exactly one decimal integer, blanks and tabs around it allowed.
std::optional<std::int64_t> ParseIntegerField(std::string_view field);

// A field that holds exactly one finite decimal number, blanks and tabs around it allowed.
std::optional<double> ParseNumberField(std::string_view field);

// True when the field holds nothing but blanks and tabs.
bool IsBlankField(std::string_view field);

}  // namespace lt
