#include "app/export_file.h"

#include <algorithm>

#include "app/export_options.h"
#include "platform/ui.h"
#include "recordings/data_manager.h"
#include "recordings/logger.h"

namespace lt {

// Ticks the first min(channelCount, 20) channels and clears the rest, so SelectedCount always
// equals the number ticked. For example, 25 channels tick 20 and 3 channels tick 3; a channel
// count below one ticks none.
void SelectEveryChannel() {
  const int channels = std::min<int>(DataManager.channelCount, kExportChannelLimit);
  ExportOptions.SelectedCount = 0;
  for (int c = 0; c < kExportChannelLimit; ++c) {
    ExportOptions.ChannelSelected[c] = c < channels ? 1 : 0;
    if (c < channels) ++ExportOptions.SelectedCount;
  }
}

// Returns false so that callers can end with return ExportAborted().
bool ExportAborted() {
  MessageBox("File Saving Aborted", "File Save");
  return false;
}

bool WriteExportFile(const std::string& path, const std::function<void(std::FILE*)>& write) {
  // A zero from ConfirmOverwrite is the user's refusal, and nothing is opened.
  if (DataManager.ConfirmOverwrite(path) == 0) return ExportAborted();
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    DebugLog.Log("Could not Open File " + path, 1);
    MessageBox("Could not Open File", "Error");
    return false;
  }
  write(f);
  // The stream's error state is read before fclose, since a closed stream can no longer be asked.
  const bool written = !std::ferror(f);
  if (std::fclose(f) != 0 || !written) {
    // A file that failed to write or close is deleted, so no partial export is left under the
    // chosen name.
    std::remove(path.c_str());
    DebugLog.Log("Could not Write File " + path, 1);
    MessageBox("Could not Write File", "Error");
    return false;
  }
  return true;
}

}  // namespace lt
