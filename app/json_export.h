#pragma once
// A JSON file that describes the recording now open: source, device, serial number,
// start and end of the chosen span, epoch length and the tags of the chosen data and
// interval channels. It carries no channel values.

#include <string>

#include "app/export_options.h"
#include "platform/global_form.h"

namespace lt {

// The Source text of the JSON header.
inline constexpr const char* kJsonExportSource = "Lumatrack (C) 2015 Lumatrack.";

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
