#pragma once
// Writing an export file: the overwrite question, the file itself, and the one box that
// tells the user nothing was written.

#include <cstdio>
#include <functional>
#include <string>

namespace lt {

// Chooses every channel of the recording (up to the export limit).
void SelectEveryChannel();

// "File Saving Aborted" in a box captioned "File Save". Returns false.
bool ExportAborted();

// Asks before replacing a file (a refusal is ExportAborted), then lets write fill the new
// file. True when the file was written whole; one that cannot be is reported, and the file
// there before stays as it was.
bool WriteExportFile(const std::string& path, const std::function<void(std::FILE*)>& write);

}  // namespace lt
