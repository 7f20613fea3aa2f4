/*
 * Splits a server listing into lines and tests names for a ".TXT" ending; the only state the line
 * reader keeps is the position the caller passes back in on each call.
 */
#include "app/ftp/ftp_listing.h"

#include <strings.h>

namespace lt {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

void SkipLineEnds(std::string_view text, std::size_t& position) {
  while (position < text.size() && IsLineEnd(text[position])) ++position;
}

}  // namespace

bool ReadListingLine(std::string_view text, std::size_t& position, std::string& line) {
  SkipLineEnds(text, position);
  // Empty text, or text holding only line ends, gives false with position at the end.
  if (position >= text.size()) return false;
  const std::size_t start = position;
  while (position < text.size() && !IsLineEnd(text[position])) ++position;
  line.assign(text.substr(start, position - start));
  // For "a\r\n\r\nb" the first call gives "a" and leaves position on 'b', so blank lines never
  // come back as empty lines.
  SkipLineEnds(text, position);
  return true;
}

bool HasTxtSuffix(std::string_view name) {
  return name.size() >= 4 && strncasecmp(name.data() + name.size() - 4, ".TXT", 4) == 0;
}

}  // namespace lt
