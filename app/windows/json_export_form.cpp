/*
 * Opens the JSON saving window and writes the open recording as JSON. In batch mode it asks
 * nothing and fills the shared export options itself. Otherwise the window sets those options, and
 * the shared span writer then calls the JSON writer.
 */
#include "app/windows/json_export_form.h"

#include "app/exports/export_file.h"
#include "app/exports/json_export.h"

namespace lt {

namespace {

// Passed to the shared export form as the number of channel boxes it shows.
constexpr int kJsonChannelBoxes = 10;

}  // namespace

TJSONselect::TJSONselect(QWidget* parent)
    : ExportSelectForm("TJSONselect", "JSON Saving Options", kJsonChannelBoxes, parent) {}

void TJSONselect::Run() {
  Prepare();
  FormShow();
  RunModal();
}

void RunJsonSelect() { JSONselect().Run(); }

// ExportOptions.Aborted is cleared first so that a cancel left from an earlier export does not
// stop this one.
bool WriteJsonFile(const std::string& path, int batch) {
  ExportOptions.Aborted = 0;
  if (batch) {
    SelectEveryChannel();
    ExportOptions.ShowHeader = 1;
    ExportOptions.DisplayedWindow = 0;
  } else {
    RunJsonSelect();
    if (ExportOptions.Aborted) return ExportAborted();
  }
  return WriteChosenSpan(path, WriteJson);
}

}  // namespace lt
