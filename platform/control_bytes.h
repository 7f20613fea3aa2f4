#pragma once
// Text the program did not write (a process's name, a file's name, a field read from outside)
// in a line on standard error or in a log: its control bytes are shown escaped, so that it can
// neither move a terminal's cursor nor begin a line of its own that looks like the program's.

#include <string>
#include <string_view>

namespace lt {

// Whether text holds a byte below 0x20 or 0x7f.
bool HasControlBytes(std::string_view text);
// text with each such byte written out: "\n", "\r" and "\t" as C writes them, the rest as
// "\x1b"; every other byte as it is.
std::string EscapeControlBytes(std::string_view text);

}  // namespace lt
