#include "recordings/files/written_file.h"

#include "platform/files/file_replace.h"
#include "platform/ui.h"
#include "recordings/logger.h"

namespace lt {

bool WriteUserFile(const std::string& path, const std::function<void(std::FILE*)>& write) {
  FileReplacement file(path, TargetLink::Follow);
  std::FILE* stream = file.stream();
  if (!stream) {
    DebugLog.Log("Could not Open File: " + file.failure(), 1);
    MessageBox("Could not Open File\n" + file.failure(), "Error");
    return false;
  }
  write(stream);
  if (!file.Commit()) {
    DebugLog.Log(file.failure(), 1);
    MessageBox(file.failure(), "Error");
    return false;
  }
  return true;
}

bool WriteUserFile(const std::string& path, std::string_view text) {
  return WriteUserFile(path, [text](std::FILE* f) { std::fwrite(text.data(), 1, text.size(), f); });
}

}  // namespace lt
