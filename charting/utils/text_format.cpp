/*
 * Copies the format one character at a time, putting the next argument in place of each %s or %d;
 * a % as the last character is copied unchanged.
 */
#include "charting/utils/text_format.h"

namespace lt {

std::string VodFormat(const std::string& Format, const std::vector<std::string>& Args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < Format.size(); ++i) {
    const char c = Format[i];
    if (c != '%' || i + 1 >= Format.size()) {
      out += c;
      continue;
    }
    const char kind = Format[i + 1];
    if (kind == 's' || kind == 'd') {
      if (next < Args.size()) out += Args[next];
      // next advances even past the last argument, so each later placeholder stays empty.
      ++next;
      ++i;
    } else if (kind == '%') {
      out += '%';
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace lt
