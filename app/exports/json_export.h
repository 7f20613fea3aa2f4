#pragma once
// A JSON file that describes the recording now open: source, device, serial number,
// start and end of the chosen span, epoch length and the tags of the chosen data and
// interval channels. It carries no channel values.

#include <cstdio>

#include "app/exports/export_options.h"

namespace lt {

// The Source text of the JSON header.
inline constexpr const char* kJsonExportSource = "Lumatrack (C) 2015 Lumatrack.";

// Writes the description of the span as ExportOptions choose.
void WriteJson(std::FILE* f, const ExportSpan& span);

}  // namespace lt
