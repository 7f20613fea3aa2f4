#include "platform/ui.h"

#include "platform/qt_ui.h"
#include "platform/service_slot.h"

namespace lt {

namespace {

ServiceSlot<Ui>& slot() {
  static QtUi qtUi;
  static ServiceSlot<Ui> installed(qtUi);
  return installed;
}

}  // namespace

Ui& ui() { return slot().get(); }

Ui* setUi(Ui* replacement) { return slot().install(replacement); }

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
