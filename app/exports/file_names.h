#pragma once
// The parts of a file path the program names files after: the file name, and a name
// without anything from its first '.' on.

#include <string>

namespace lt {

// The text after the last '/' (the whole path without one).
std::string FileNamePart(const std::string& path);
// The text before the first '.' (the whole text without one).
std::string CutAtFirstDot(const std::string& text);

}  // namespace lt
