#include "platform/control_bytes.h"

#include <cstddef>

namespace lt {

namespace {

bool Continues(std::string_view text, std::size_t at, unsigned char low = 0x80, unsigned char high = 0xbf) {
  if (at >= text.size()) return false;
  const auto byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

// How many bytes from at are shown as they are: a printable ASCII character, or a character of
// valid UTF-8 that is no C1 control; 0 when the byte at at is written out. The ranges of the
// second byte refuse overlong forms, surrogates and code points past U+10FFFF.
std::size_t ShownAsIs(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x20 || lead == 0x7f) return 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return Continues(text, at + 1, lead == 0xc2 ? 0xa0 : 0x80) ? 2 : 0;
  if (lead >= 0xe0 && lead <= 0xef) {
    const unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
    const unsigned char high = lead == 0xed ? 0x9f : 0xbf;
    return Continues(text, at + 1, low, high) && Continues(text, at + 2) ? 3 : 0;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    const unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;
    return Continues(text, at + 1, low, high) && Continues(text, at + 2) && Continues(text, at + 3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

bool HasControlBytes(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t shown = ShownAsIs(text, at);
    if (shown == 0) return true;
    at += shown;
  }
  return false;
}

std::string EscapeControlBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t length = ShownAsIs(text, at); length > 0) {
      shown.append(text, at, length);
      at += length;
      continue;
    }
    // A C1 control's second byte, met alone, is no UTF-8 either: both bytes are written out.
    const char c = text[at++];
    shown += '\\';
    switch (c) {
      case '\n': shown += 'n'; break;
      case '\r': shown += 'r'; break;
      case '\t': shown += 't'; break;
      default: {
        const auto byte = static_cast<unsigned char>(c);
        shown += 'x';
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xf];
      }
    }
  }
  return shown;
}

}  // namespace lt
