#pragma once
// The open dialog of the import commands: it starts in the data directory, and the folder
// of the chosen file becomes the data directory.

#include <optional>
#include <string>

namespace lt {

// The chosen file's path, or nothing when the dialog was cancelled.
std::optional<std::string> AskForImportFile(const std::string& filter, const std::string& defaultExt);

}  // namespace lt
