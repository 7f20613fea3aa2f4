/*
 * Runs the open dialog for the import commands, starting from the data directory and, only when a
 * file is chosen, moving the data directory to that file's folder.
 */
#include "recordings/import/import_dialog.h"

#include "platform/ui.h"
#include "recordings/directories.h"

namespace lt {

std::optional<std::string> AskForImportFile(const std::string& filter, const std::string& defaultExt) {
  ChdirDataDir();
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Open;
  request.filter = filter;
  request.defaultExt = defaultExt;
  request.initialDir = Directory.DataDirectory;
  const FileDialogResult chosen = ui().fileDialog(request);
  if (!chosen.executed) return std::nullopt;
  SetDataDirFromCwd(chosen.fileName);
  return chosen.fileName;
}

}  // namespace lt
