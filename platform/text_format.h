#pragma once
// printf-style formatting into a std::string. The program's texts, log lines and
// file lines are printf formats ("%07i", "COM%d", "%4.3f"); this keeps them as they are
// without fixed-size buffers.

#include <cstdarg>
#include <string>

namespace lt {

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, std::va_list args);

}  // namespace lt
