#include "recordings/files/work_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/resolved_path.h"
#include "platform/files/run_lock.h"

namespace lt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderPrefix = "lumatrack-";
// mkdtemp's part of the name: six letters or digits.
constexpr std::size_t kRandomLetters = 6;
// Folders taken by a clean-up of another run as they were made are stepped over this often.
constexpr int kFolderTries = 10;

bool IsWorkFolderName(const std::string& name) {
  if (name.size() != kFolderPrefix.size() + kRandomLetters || !name.starts_with(kFolderPrefix)) return false;
  for (std::size_t i = kFolderPrefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// The names in the folder open as fd, read from that folder, not by its name; none when it
// cannot be read.
std::optional<std::vector<std::string>> NamesIn(int fd) {
  const int copy = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* folder = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (!folder) {
    if (copy >= 0) ::close(copy);
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const struct dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(folder);
  return names;
}

// Only the working files, in a folder only the user may enter: anything else is not ours.
bool HoldsOnlyWorkingFiles(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || (st.st_mode & 077) != 0) return false;
  const std::optional<std::vector<std::string>> names = NamesIn(fd);
  if (!names) return false;
  for (const std::string& name : *names) {
    if (name != kDataWorkingFile && name != kHeadersWorkingFile) return false;
    if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
  }
  return true;
}

// Removes the files of the folder open as fd, in that folder (so a folder put in its place
// meanwhile loses nothing), then the folder by its name, which goes only when it is empty.
bool RemoveFolder(int fd, const std::string& path) {
  if (const std::optional<std::vector<std::string>> names = NamesIn(fd))
    for (const std::string& name : *names) ::unlinkat(fd, name.c_str(), 0);
  return ::rmdir(path.c_str()) == 0;
}

}  // namespace

std::string TemporaryFolder() {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  return ec ? std::string() : base.string();
}

PrivateWorkFolder::PrivateWorkFolder() {
  const fs::path base = TemporaryFolder();
  if (base.empty()) return;
  for (int attempt = 0; attempt < kFolderTries; ++attempt) {
    std::string pattern = (base / (std::string(kFolderPrefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return;  // mode 0700
    Fd lock(::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (lock.get() >= 0 && HoldNewEntry(lock.get(), AT_FDCWD, pattern)) {
      path_ = pattern;
      lock_ = std::move(lock);
      return;
    }
  }
}

PrivateWorkFolder::~PrivateWorkFolder() {
  if (!path_.empty()) RemoveFolder(lock_.get(), path_);
}

std::string PrivateWorkFolder::file(const std::string& name) const { return (fs::path(path_) / name).string(); }

int RemoveEndedWorkFolders() {
  const fs::path base = TemporaryFolder();
  if (base.empty()) return 0;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsWorkFolderName(it->path().filename().string())) continue;
    const Leftover leftover(it->path().string(), EntryKind::Folder);
    if (!leftover.claimed() || !HoldsOnlyWorkingFiles(leftover.fd())) continue;
    RunRaceStep(RaceWindow::BeforeRemove, it->path().string());
    if (RemoveFolder(leftover.fd(), it->path().string())) ++removed;
  }
  return removed;
}

}  // namespace lt
