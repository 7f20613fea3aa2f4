#pragma once
// The program's own version block: the text fields that a program file carries,
// looked up by their sub-block path ("\StringFileInfo\040904E4\ProductName").

#include <optional>
#include <string>

namespace lt {

// Full file name of the running program.
std::string ModuleFileName();

// The raw version block of a program file and its size; empty when the file has none.
std::string FileVersionInfo(const std::string& path);

// The text stored under subBlock in a version block, or nothing when the key is absent.
std::optional<std::string> VerQueryValue(const std::string& versionData, const std::string& subBlock);

}  // namespace lt
