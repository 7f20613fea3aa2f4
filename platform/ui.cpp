/*
 * Holds the one Ui that shows all message boxes and dialogs, built as the Qt one on first use and
 * replaceable through setUi. The shorthands each wrap their arguments in a MessageRequest and pass
 * it to ui().message.
 */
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

std::string WithFilterExtension(const std::string& path, const std::string& filter, int filterIndex) {
  const std::size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
  // Any dot in the file name counts as an extension, a leading one included; a path ending in '/'
  // is returned unchanged.
  if (path.find('.', nameStart) != std::string::npos || nameStart == path.size()) return path;
  // "Description|*.a;*.b|Description|..." : the patterns of entry filterIndex (1-based).
  std::size_t at = 0;
  // Skips 2*filterIndex-1 bars: in "Text|*.txt|All|*.*" index 1 stops at 5 and adds ".txt", while
  // index 2 moves at to 5, 11, then 15, whose "*.*" has a '*' after "*." and adds nothing.
  for (int field = 1; field < 2 * filterIndex && at != std::string::npos; ++field) {
    at = filter.find('|', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos || filterIndex < 1) return path;
  const std::string patterns = filter.substr(at, filter.find('|', at) - at);
  const std::string first = patterns.substr(0, patterns.find(';'));
  if (first.size() < 3 || first.compare(0, 2, "*.") != 0 || first.find_first_of("*?", 2) != std::string::npos)
    return path;
  return path + first.substr(1);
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
