#pragma once
// "Text Format Saving Options", and saving the recording now open as a text file through it.

#include <string>

#include "app/windows/export_options_form.h"
#include "platform/global_form.h"

class QComboBox;

namespace lt {

// "Text Format Saving Options".
class Ttxtselect : public ExportSelectForm {
  Q_OBJECT
public:
  explicit Ttxtselect(QWidget* parent = nullptr);

  // The averaging list starts at "1 X".
  void FormShow();
  void Button1Click() override;

  RadioGroup* RadioGroup1;  // "Delimiter": "Space", "Comma", "Semicolon"
  QComboBox* ComboBox1;      // "Average Data": "1 X" .. "60 X"

  // Prepares and shows the window, then turns its state into ExportOptions.
  void Run();
};

inline Ttxtselect& txtselect() { return GlobalForm<Ttxtselect>::instance(); }

void RunTextSelect();

// Writes the file. A non-zero batch asks nothing and writes every channel with header,
// time column, ',' and no averaging over the whole recording. True when the file was
// written; a cancelled choice or a declined overwrite shows "File Saving Aborted", and
// "Displayed window" with no chart window open says there is none.
bool SaveTextFile(const std::string& path, int batch);

}  // namespace lt
