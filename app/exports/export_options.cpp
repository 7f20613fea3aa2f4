/*
 * Holds the one shared export choice record and turns its span choice into epochs.
 */
#include "app/exports/export_options.h"

#include <algorithm>

#include "recordings/app_services.h"
#include "recordings/data_manager.h"

namespace lt {

ExportOptionsRecord ExportOptions;

std::optional<ExportSpan> ChosenExportSpan() {
  // Entire file: every epoch of the first channel, counted from 0.
  if (!ExportOptions.DisplayedWindow) return ExportSpan{0, DataManager.channels[0].header.epochCount};
  if (GraphsShown != 1) return std::nullopt;
  // A negative page start or length from the chart window becomes 0, so it never wraps to a huge
  // unsigned span.
  return ExportSpan{std::uint32_t(std::max(appServices().PageStart(), 0)),
                    std::uint32_t(std::max(appServices().PageLength(), 0))};
}

}  // namespace lt
