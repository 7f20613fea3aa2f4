#pragma once
// Writing an export file: the overwrite question, the span it covers, the file itself, and
// the boxes that tell the user nothing was written.

#include <cstdio>
#include <functional>
#include <string>

#include "app/exports/export_options.h"

namespace lt {

// Chooses every channel of the recording (up to the export limit).
void SelectEveryChannel();

// "File Saving Aborted" in a box captioned "File Save". Returns false.
bool ExportAborted();

// Asks before replacing a file (a refusal is ExportAborted), then lets write fill the new
// file. True when the file was written whole; one that cannot be is reported, and the file
// there before stays as it was.
bool WriteExportFile(const std::string& path, const std::function<void(std::FILE*)>& write);

// WriteExportFile of the span the options choose, which write puts in the file. Without a
// chart window open there is no displayed window: the user is told so, nothing is written
// and the result is false.
bool WriteChosenSpan(const std::string& path,
                     const std::function<void(std::FILE*, const ExportSpan&)>& write);

}  // namespace lt
