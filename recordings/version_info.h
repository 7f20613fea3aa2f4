#pragma once
// The text fields of the program's own version block, for the main window's caption and
// the about window. Filled once before any window exists.

#include <string>

namespace lt {

struct TVersionInfo {
  std::string ExecutablePath;
  std::string VersionData;  // the raw version block
  std::string ProductName;
  std::string CompanyName;
  std::string FileDescription;
  std::string FileVersion;
  std::string LegalCopyright;
};

extern TVersionInfo VersionInfo;

// Reads the block of the running program (language 0409, code page 04E4). A key that the
// block lacks leaves its field empty.
void ReadVersionInfo();
// Shows the about window modally with the product name, file version and copyright.
void ShowAboutBox();

}  // namespace lt
