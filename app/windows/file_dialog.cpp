/*
 * Wraps the platform file dialog. Execute copies the stored settings into a request. Only when the
 * user confirms does it write the chosen name and filter index back, so a cancel leaves both as
 * they were.
 */
#include "app/windows/file_dialog.h"

namespace lt {

TFileDialog::TFileDialog(FileDialogRequest::Mode mode, const char* title, const char* filter, const char* defaultExt)
    : Title(title), Filter(filter), DefaultExt(defaultExt), mode_(mode) {}

bool TFileDialog::Execute() {
  FileDialogRequest request;
  request.mode = mode_;
  request.title = Title;
  request.filter = Filter;
  request.filterIndex = FilterIndex;
  request.defaultExt = DefaultExt;
  request.initialDir = InitialDir;
  request.fileName = FileName;
  request.confirmOverwrite = ConfirmOverwrite;
  const FileDialogResult result = ui().fileDialog(request);
  if (!result.executed) return false;
  FileName = result.fileName;
  FilterIndex = result.filterIndex;
  return true;
}

}  // namespace lt
