#include "platform/ui.h"

#include "platform/qt_ui.h"

namespace lt {

namespace {
Ui* installed = nullptr;
}

Ui& ui() {
  static QtUi qtUi;
  return installed ? *installed : qtUi;
}

Ui* setUi(Ui* replacement) {
  Ui* before = installed;
  installed = replacement;
  return before;
}

void ShowMessage(const std::string& text) {
  ui().message({MessageKind::Plain, text, "", MessageButtons::Ok});
}

int MessageDlg(const std::string& text, MessageKind kind, MessageButtons buttons) {
  return ui().message({kind, text, "", buttons});
}

int MessageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
               MessageKind kind) {
  return ui().message({kind, text, caption, buttons});
}

}  // namespace lt
