#pragma once
// An open or save dialog of a window: its settings stay between uses, and after Execute
// FileName and FilterIndex hold what the user chose.

#include <string>

#include "platform/ui.h"

namespace lt {

class TFileDialog {
public:
  TFileDialog(FileDialogRequest::Mode mode, const char* title, const char* filter, const char* defaultExt);

  // Shows the dialog; true when a file was chosen.
  bool Execute();

  std::string Title;
  std::string Filter;
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;
  int FilterIndex = 1;
  // Save: the dialog asks before replacing an existing file (see FileDialogRequest).
  bool ConfirmOverwrite = true;

private:
  FileDialogRequest::Mode mode_;
};

}  // namespace lt
