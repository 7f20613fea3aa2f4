/*
 * Joins a failure's text with the partial-initialisation note, then sends the text and the note to
 * the debug log and a message box.
 */
#include "link/init_failure.h"

#include "recordings/logger.h"

namespace lt {

std::string InitFailureText(const std::string& text) { return text + "\n\n" + kPartlyInitializedNote; }

void ReportInitFailure(const std::string& text, MessageKind kind) {
  DebugLog.Log(text, 1);
  DebugLog.Log(kPartlyInitializedNote, 1);
  MessageDlg(InitFailureText(text), kind, MessageButtons::Ok);
}

}  // namespace lt
