/*
 * Reporting helpers of the importers: a refusal goes to the debug log and to an error box, while
 * skipped lines and short files are only logged.
 */
#include "recordings/import/import_messages.h"

#include "platform/ui.h"
#include "recordings/logger.h"

namespace lt {

int RefuseImport(const std::string& text) {
  DebugLog.Log(text, 1);
  MessageDlg(text, MessageKind::Error);
  // Returning -1 lets a reader refuse in one statement, as in return RefuseImport(text).
  return -1;
}

void LogSkippedLines(const std::string& path, std::size_t skipped) {
  if (skipped == 0) return;
  DebugLog.Log("Skipped " + std::to_string(skipped) + " unreadable lines of " + path, 1);
}

void LogShortFile(const std::string& path, std::size_t read, unsigned long long announced) {
  DebugLog.Log("File ends early: " + std::to_string(read) + " of " + std::to_string(announced) +
                   " records read from " + path,
               1);
}

}  // namespace lt
