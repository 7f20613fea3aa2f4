#pragma once
// "JSON Saving Options", and saving the description of the recording now open as a JSON
// file through it.

#include <string>

#include "app/windows/export_options_form.h"
#include "platform/global_form.h"

namespace lt {

// "JSON Saving Options": the first ten channels.
class TJSONselect : public ExportSelectForm {
  Q_OBJECT
public:
  explicit TJSONselect(QWidget* parent = nullptr);

  void FormShow() {}
  // Prepares and shows the window, then records the span choice.
  void Run();
};

inline TJSONselect& JSONselect() { return GlobalForm<TJSONselect>::instance(); }

void RunJsonSelect();

// Writes the file. A non-zero batch asks nothing and describes every channel with the
// header over the whole recording. True when the file was written; a cancelled choice or
// a declined overwrite shows "File Saving Aborted", and "Displayed window" with no chart
// window open says there is none.
bool WriteJsonFile(const std::string& path, int batch);

}  // namespace lt
