/*
 * Writes a user-requested file through a FileReplacement and shows the failure in a logged error
 * box. The stream must exist before the writer runs, and only a successful Commit counts as
 * written.
 */
#include "recordings/files/written_file.h"

#include "platform/files/file_replace.h"
#include "platform/ui.h"
#include "recordings/logger.h"

namespace lt {

void SayNotOpened(const std::string& why) {
  DebugLog.Log("Could not Open File: " + why, 1);
  MessageBox("Could not Open File\n" + why, "Error");
}

void SayNotWritten(const std::string& failure) {
  DebugLog.Log(failure, 1);
  MessageBox(failure, "Error");
}

bool WriteUserFile(const std::string& path, const std::function<void(std::FILE*)>& write, TargetLink link) {
  FileReplacement file(path, link);
  std::FILE* stream = file.stream();
  // With no stream, write is never called and the replacement is never committed.
  if (!stream) {
    SayNotOpened(file.failure());
    return false;
  }
  write(stream);
  // Write returns nothing, so any trouble with its output shows up only through Commit.
  if (!file.Commit()) {
    SayNotWritten(file.failure());
    return false;
  }
  return true;
}

bool WriteUserFile(const std::string& path, std::string_view text, TargetLink link) {
  // The lambda captures the view, not a copy; that is enough because the writer runs before this
  // call returns.
  return WriteUserFile(path, [text](std::FILE* f) { std::fwrite(text.data(), 1, text.size(), f); }, link);
}

}  // namespace lt
