#include "recordings/files/work_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <string_view>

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

// Only the working files, in a folder only the user may enter: anything else is not ours.
bool HoldsOnlyWorkingFiles(const fs::path& folder, int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || (st.st_mode & 077) != 0) return false;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name != kDataWorkingFile && name != kHeadersWorkingFile) return false;
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) return false;
  }
  return !ec;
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
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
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
    if (!leftover.claimed() || !HoldsOnlyWorkingFiles(it->path(), leftover.fd())) continue;
    std::error_code removal;
    fs::remove_all(it->path(), removal);
    if (!removal) ++removed;
  }
  return removed;
}

}  // namespace lt
