#include "app/exports/export_file.h"

#include <algorithm>

#include "app/exports/export_options.h"
#include "platform/ui.h"
#include "recordings/data_manager.h"
#include "recordings/written_file.h"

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
  if (DataManager.ConfirmOverwrite(path) == 0) return ExportAborted();
  return WriteUserFile(path, write);
}

}  // namespace lt
