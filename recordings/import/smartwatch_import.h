#pragma once
// The smartwatch's per-minute activity export as a new recording "AW" of two channels.

#include <string>

namespace lt {

inline constexpr const char* kSmartwatchTestFileName = "testfile-8-16-19-1.txt";

// The main window's "Apple Watch Import": asks for the file; nothing happens on Cancel.
void ImportSmartwatchFile();
// The developers' test reader: the fixed test file of the current directory.
void ImportSmartwatchTestFile();
// Reads the export at path into a new recording whose second channel carries lifeTag,
// then shows the file summary, the save command and the chart window. 0, or -1 when it
// refused the file with a message (the recording is then unchanged).
int ReadSmartwatchExport(const std::string& path, const char* lifeTag);

}  // namespace lt
