/*
 * Walks the process folders under a root, normally /proc. The constructor lists the numeric
 * entries once and sorts them; ReadFrom then moves forward from an index until one entry's command
 * line or short name can be read. Valid, Next and ExeFileName share index_ and exeFileName_, and
 * processes that end during the walk are skipped.
 */
#include "platform/process_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace lt {

namespace {

std::string& ProcessListRoot() {
  // ReadFrom reads this root on each step, so changing it also changes where lists already made
  // read.
  static std::string root = "/proc";
  return root;
}

bool IsProcessId(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole file, or nothing when it cannot be read (the process may have ended).
bool ReadSmallFile(const std::filesystem::path& path, std::string& contents) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets failbit, not badbit, so only a real read error counts.
  return !file.bad();
}

}  // namespace

std::string SetProcessListRoot(const std::string& root) {
  std::string before = ProcessListRoot();
  ProcessListRoot() = root;
  return before;
}

TProcessList::TProcessList() {
  std::error_code error;
  std::filesystem::directory_iterator entries(ProcessListRoot(), error);
  // An unreadable root leaves the list empty and Valid false.
  if (error) return;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (IsProcessId(name)) ids_.push_back(name);
  }
  // In the order the processes were started, as far as their numbers tell.
  std::sort(ids_.begin(), ids_.end(),
            [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
  valid_ = ReadFrom(0);
}

void TProcessList::Next() {
  if (valid_) valid_ = ReadFrom(index_ + 1);
}

bool TProcessList::ReadFrom(std::size_t index) {
  const std::filesystem::path root(ProcessListRoot());
  for (index_ = index; index_ < ids_.size(); ++index_) {
    std::string text;
    if (!ReadSmallFile(root / ids_[index_] / "cmdline", text)) continue;
    // Command-line words are separated by NUL bytes; only the first is kept.
    text = text.substr(0, text.find('\0'));
    // An empty command line (a kernel thread) falls back to the short name, which ends in a
    // newline.
    if (text.empty()) {
      if (!ReadSmallFile(root / ids_[index_] / "comm", text)) continue;
      if (!text.empty() && text.back() == '\n') text.pop_back();
    }
    exeFileName_ = text;
    return true;
  }
  // At the end of the list the name is cleared.
  exeFileName_.clear();
  return false;
}

}  // namespace lt
