#include "platform/control_bytes.h"

#include <algorithm>

namespace lt {

namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

}  // namespace

bool HasControlBytes(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControl); }

std::string EscapeControlBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    if (!IsControl(c)) {
      shown += c;
      continue;
    }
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
