#pragma once
// Line and field reading shared by the text importers. Foreign text files come with
// LF or CR LF line ends, sometimes without a line end after the last line, and now and
// then with lines that are not data at all; these helpers never read past the text.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lt {

// The lines of text, split at LF with a CR before it dropped. A last line without a
// line end is a line like any other; the empty piece after a final line end is not.
std::vector<std::string_view> SplitLines(std::string_view text);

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
