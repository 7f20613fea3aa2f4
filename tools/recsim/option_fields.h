#pragma once
// The pieces of recsim's option values: colon-separated fields and numbers in C notation.

#include <string>
#include <vector>

namespace lt::recsim {

std::vector<std::string> Fields(const std::string& text);
// True when the whole text is a number (decimal, 0x hexadecimal or 0 octal).
bool Number(const std::string& text, unsigned long& value);

}  // namespace lt::recsim
