/*
 * Export files go through here. The span is chosen first, then the overwrite question is asked,
 * and then the caller's writer fills the file through WriteUserFile.
 */
#include "app/exports/export_file.h"

#include <algorithm>

#include "platform/ui.h"
#include "recordings/data_manager.h"
#include "recordings/files/written_file.h"

namespace lt {

void SelectEveryChannel() {
  const int channels = std::min<int>(DataManager.channelCount, kExportChannelLimit);
  ExportOptions.SelectedCount = 0;
  for (int c = 0; c < kExportChannelLimit; ++c) {
    ExportOptions.ChannelSelected[c] = c < channels ? 1 : 0;
    if (c < channels) ++ExportOptions.SelectedCount;
  }
}

bool ExportAborted() {
  MessageBox("File Saving Aborted", "File Save");
  return false;
}

bool WriteExportFile(const std::string& path, const std::function<void(std::FILE*)>& write) {
  // A refusal ends the export before any file is touched.
  if (DataManager.ConfirmOverwrite(path) == 0) return ExportAborted();
  return WriteUserFile(path, write);
}

namespace {

// Warning box with an Ok button; returns false so that WriteChosenSpan can return it directly.
bool NoDisplayedWindow() {
  MessageBox(kNoDisplayedWindowText, "File Save", MessageButtons::Ok, MessageKind::Warning);
  return false;
}

}  // namespace

bool WriteChosenSpan(const std::string& path,
                     const std::function<void(std::FILE*, const ExportSpan&)>& write) {
  // The span is settled before the overwrite question, so without a chart window the user is not
  // asked about replacing a file that will not be written.
  const std::optional<ExportSpan> span = ChosenExportSpan();
  if (!span) return NoDisplayedWindow();
  // The lambda refers to span by reference; that holds only because WriteExportFile runs it before
  // returning.
  return WriteExportFile(path, [&](std::FILE* f) { write(f, *span); });
}

}  // namespace lt
