#include "recordings/directories.h"

#include <limits.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/bounded_file.h"
#include "platform/files/file_replace.h"
#include "platform/local_settings.h"
#include "platform/ui.h"
#include "recordings/files/work_folder.h"

namespace lt {

TDirectory Directory;

namespace fs = std::filesystem;

namespace {

std::string CurrentDirectory() {
  std::error_code error;
  const fs::path path = fs::current_path(error);
  return error ? std::string() : path.string();
}

void ChangeDirectory(const std::string& path) {
  if (path.empty()) return;
  std::error_code ignored;
  fs::current_path(path, ignored);
}

// One line of at most the system's path length, and the CR LF another editor may add.
constexpr std::size_t kMaxDataDirFileBytes = PATH_MAX + 1;

bool IsDirectory(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && fs::is_directory(path, ignored);
}

}  // namespace

void InitDirectories() {
  Directory.ProgramDirectory = CurrentDirectory();
  SetLocalSettingsFolder(Directory.ProgramDirectory);
  LoadDataDir();
}

void ChdirProgramDir() { ChangeDirectory(Directory.ProgramDirectory); }

void ChdirDataDir() { ChangeDirectory(Directory.DataDirectory); }

void SetDataDirFromCwd() {
  Directory.DataDirectory = CurrentDirectory();
  SaveDataDir();
}

void SetDataDirFromCwd(const std::string& chosenFile) {
  std::error_code error;
  const fs::path file = fs::absolute(chosenFile, error);
  if (error || !file.has_parent_path()) return;
  Directory.DataDirectory = file.parent_path().string();
  SaveDataDir();
}

bool SaveDataDir() {
  ChdirProgramDir();
  // A program directory that cannot be written keeps the data directory for this run only,
  // and so does a "DD.txt" that is no regular file; the file keeps the folder it held.
  return ReplaceFile(kDataDirFileName, Directory.DataDirectory);
}

void LoadDataDir() {
  ChdirProgramDir();
  // Only a file no other user may have written is taken: the data folder it names is where
  // recordings are saved and exports are written.
  const FileReadResult file = ReadBoundedFile(kDataDirFileName, kMaxDataDirFileBytes, FileCheck::Steering);
  if (file.error == FileReadError::CannotOpen) {
    Directory.DataDirectory = Directory.ProgramDirectory;
    SaveDataDir();
    return;
  }
  Directory.DataDirectory = Directory.ProgramDirectory;
  // Refused as untrusted: the program directory stands, and the user was told why.
  if (file.error == FileReadError::Untrusted) return;
  if (!file.ok()) {
    MessageDlg(std::string(kDataDirFileName) + " is not used: " + FileReadErrorText(file.error), MessageKind::Warning);
    return;
  }
  std::string line(file.bytes.begin(), file.bytes.end());
  line = line.substr(0, line.find('\n'));
  // A line end written by another editor is not part of the path.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.find('\0') == std::string::npos && IsDirectory(line)) Directory.DataDirectory = line;
}

int RemoveLeftoversOfEndedRuns() {
  int removed = RemoveEndedWorkFolders() + RemoveEndedSettingsCopies();
  // The data directory is the program directory until another is chosen: each folder once.
  std::vector<std::string> swept;
  for (const std::string& folder : {Directory.ProgramDirectory, Directory.DataDirectory, TemporaryFolder()}) {
    if (folder.empty() || std::ranges::find(swept, folder) != swept.end()) continue;
    swept.push_back(folder);
    removed += RemoveEndedTemporaries(folder);
  }
  return removed;
}

}  // namespace lt
