#include "platform/files/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/resolved_path.h"
#include "platform/files/run_lock.h"

namespace lt {

namespace fs = std::filesystem;

namespace {

// mkdtemp's part of the name: six letters or digits.
constexpr std::size_t kRandomLetters = 6;
// Folders taken as they were made, by a clean-up of another run or by another user who put
// something else at the name, are stepped over this often.
constexpr int kFolderTries = 10;

bool IsFolderName(const std::string& name, std::string_view prefix) {
  if (name.size() != prefix.size() + kRandomLetters || !name.starts_with(prefix)) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// The names in the folder open as fd, read through fd itself (so that no descriptor more is
// needed: the folder can be emptied when the process has none left); none when it cannot be read.
std::optional<std::vector<std::string>> NamesIn(int fd) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return std::nullopt;
  std::vector<std::string> names;
  alignas(struct dirent64) char buffer[8192];
  for (;;) {
    const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (got < 0) return std::nullopt;
    if (got == 0) return names;
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
      at += entry->d_reclen;
    }
  }
}

bool IsPrivate(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool IsPrivate(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && IsPrivate(st);
}

// The open failed for want of a descriptor (or of the memory for one), not because of what
// stands at the name.
bool OutOfDescriptors(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM; }

// Only regular files that holds() takes, in a folder only the user may enter: anything else
// is not ours.
bool HoldsOnly(int fd, const std::function<bool(const std::string&)>& holds) {
  const std::optional<std::vector<std::string>> names = NamesIn(fd);
  if (!IsPrivate(fd) || !names) return false;
  for (const std::string& name : *names) {
    struct stat st;
    if (!holds(name) || ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      return false;
  }
  return true;
}

// Removes the files of the folder open as fd, in that folder (so a folder put in its place
// meanwhile loses nothing), then the folder at name in base while that still names it; a
// folder swapped in by then is left as it is. True when the folder went.
bool RemoveFolder(int base, const std::string& name, int fd) {
  if (const std::optional<std::vector<std::string>> names = NamesIn(fd))
    for (const std::string& entry : *names) ::unlinkat(fd, entry.c_str(), 0);
  struct stat held;
  struct stat named;
  if (::fstat(fd, &held) != 0 || ::fstatat(base, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      held.st_dev != named.st_dev || held.st_ino != named.st_ino)
    return false;
  return ::unlinkat(base, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

PrivateFolder::PrivateFolder(std::string_view prefix) {
  std::string why;
  const std::string base = TemporaryFolder(&why);
  if (base.empty()) {
    failure_ = "there is no folder for temporary files: " + why;
    return;
  }
  const auto cannot = [&](int error) {
    failure_ = "no private folder could be made in " + base + ": " + std::system_category().message(error);
  };
  base_ = Fd(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (base_.get() < 0) {
    cannot(errno);
    return;
  }
  for (int attempt = 0; attempt < kFolderTries; ++attempt) {
    std::string made = (fs::path(base) / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(made.data())) {  // mode 0700
      cannot(errno);
      return;
    }
    const std::string name = fs::path(made).filename().string();
    RunRaceStep(RaceWindow::BeforeOpen, made);
    // Between the making and the open another user may have put something else at the name:
    // only the empty private folder of this user's that no other run took is used, wherever
    // it is moved afterwards. What another user put there is left to him.
    Fd folder(::openat(base_.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0 && !OutOfDescriptors(errno)) continue;
    if (folder.get() < 0) {
      // The folder made cannot be held: it goes by its name, rather than stay behind for every
      // try, while the name holds a private folder of this user's (an empty one only goes).
      const int error = errno;
      struct stat st;
      if (::fstatat(base_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && IsPrivate(st))
        ::unlinkat(base_.get(), name.c_str(), AT_REMOVEDIR);
      cannot(error);
      return;
    }
    if (!IsPrivate(folder.get())) continue;
    const std::optional<std::vector<std::string>> names = NamesIn(folder.get());
    if (!names) {
      const int error = errno;
      RemoveFolder(base_.get(), name, folder.get());
      cannot(error);
      return;
    }
    if (!names->empty() || !HoldNewFolder(folder.get())) continue;
    name_ = name;
    path_ = (fs::path(base) / name).string();
    fd_ = std::move(folder);
    RunRaceStep(RaceWindow::FolderMade, path_);
    return;
  }
  failure_ = "each of the " + std::to_string(kFolderTries) + " private folders made in " + base +
             " was taken by another user or run before it could be used";
}

PrivateFolder::~PrivateFolder() {
  if (ok()) RemoveFolder(base_.get(), name_, fd_.get());
}

std::string PrivateFolder::PathThroughDescriptor(const std::string& name) const {
  return "/proc/self/fd/" + std::to_string(fd_.get()) + "/" + name;
}

std::string TemporaryFolder(std::string* why) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  // The folder tried is named by the first of the variables the library reads, in its order,
  // that is set (as the library reads them: not for a program run with more rights than its
  // user's), or else it is /tmp.
  if (ec && why) {
    std::string tried = "/tmp";
    for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
      if (const char* named = ::secure_getenv(variable)) {
        tried = std::string(named) + " (named by $" + variable + ")";
        break;
      }
    }
    *why = tried + ": " + ec.message();
  }
  return ec ? std::string() : base.string();
}

int RemoveEndedPrivateFolders(std::string_view prefix, const std::function<bool(const std::string& name)>& holds) {
  const std::string base = TemporaryFolder();
  const Fd folder(base.empty() ? -1 : ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const std::optional<std::vector<std::string>> names = NamesIn(folder.get());
  if (folder.get() < 0 || !names) return 0;
  int removed = 0;
  for (const std::string& name : *names) {
    if (!IsFolderName(name, prefix)) continue;
    const Leftover leftover(folder.get(), name, EntryKind::Folder);
    if (!leftover.claimed() || !HoldsOnly(leftover.fd(), holds)) continue;
    RunRaceStep(RaceWindow::BeforeRemove, (fs::path(base) / name).string());
    removed += RemoveFolder(folder.get(), name, leftover.fd());
  }
  return removed;
}

}  // namespace lt
