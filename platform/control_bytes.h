#pragma once
// Text the program did not write (a process's name, a file's name, a field read from outside)
// in a line on standard error or in a log: its control bytes are shown escaped, so that it can
// neither move a terminal's cursor nor begin a line of its own that looks like the program's.
// Terminals act on the C1 controls too (CSI, NEL), which UTF-8 writes in two bytes, and some on
// bytes that are no UTF-8 at all; valid UTF-8 text (names in any language) is shown as it is.

#include <string>
#include <string_view>

namespace lt {

// Whether text holds a byte that EscapeControlBytes writes out.
bool HasControlBytes(std::string_view text);
// text with each byte of a control (below 0x20, 0x7f, and U+0080 to U+009F) and each byte that
// is no part of valid UTF-8 (a cut or overlong sequence, a lone continuation byte) written out:
// "\n", "\r" and "\t" as C writes them, the rest as "\x1b" or "\xc2\x9b"; all else as it is.
std::string EscapeControlBytes(std::string_view text);

}  // namespace lt
