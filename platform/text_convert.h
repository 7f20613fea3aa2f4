#pragma once
// Text conversions and comparisons of the class library.

#include <cstdint>
#include <string>
#include <string_view>

namespace lt {

// Equal ignoring the case of ASCII letters.
bool SameText(std::string_view A, std::string_view B);
std::string UpperCase(std::string_view Text);
// Without leading and trailing blanks and control characters.
std::string Trim(std::string_view Text);

// A decimal integer with an optional sign, or hexadecimal after "$" or "0x"; blanks
// around it are allowed. Anything else, or a value outside 32 bits, raises EConvertError
// "'<text>' is not a valid integer value".
int StrToInt(std::string_view Text);

}  // namespace lt
