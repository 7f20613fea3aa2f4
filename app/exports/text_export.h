#pragma once
// The recording now open as a delimited text file: an optional header, an optional time
// column and one column per chosen channel, each row the mean of N consecutive epochs.

#include <cstdio>

#include "app/exports/export_options.h"

namespace lt {

// The first header line of a text export.
inline constexpr const char* kTextExportTitle = "Lumatrack (C) 2014 Lumatrack";

// Writes the span of the recording as ExportOptions choose.
void WriteTextFile(std::FILE* f, const ExportSpan& span);

}  // namespace lt
