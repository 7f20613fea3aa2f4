#include "recordings/directories.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/local_settings.h"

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

void SaveDataDir() {
  ChdirProgramDir();
  // A program directory that cannot be written keeps the data directory for this run only.
  std::ofstream out(kDataDirFileName, std::ios::trunc);
  out << Directory.DataDirectory;
}

void LoadDataDir() {
  ChdirProgramDir();
  std::ifstream in(kDataDirFileName);
  if (!in) {
    Directory.DataDirectory = Directory.ProgramDirectory;
    SaveDataDir();
    return;
  }
  std::string line;
  std::getline(in, line);
  // A line end written by another editor is not part of the path.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  Directory.DataDirectory = IsDirectory(line) ? line : Directory.ProgramDirectory;
}

}  // namespace lt
