#include "platform/files/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lt {

namespace {

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

enum class Unlockable { Refuse, Accept };

// The lock on fd, and the name still naming what fd has open. On a file system that keeps
// no locks the entry is either accepted unlocked (it is then never taken for a leftover,
// as its lock cannot be taken either) or refused.
bool LockAndCheckName(int fd, int folder, const std::string& name, Unlockable unlockable) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || unlockable == Unlockable::Refuse)) return false;
  struct stat held;
  struct stat named;
  return ::fstat(fd, &held) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         SameEntry(held, named);
}

}  // namespace

bool HoldNewEntry(int fd, int folder, const std::string& name) {
  return LockAndCheckName(fd, folder, name, Unlockable::Accept);
}

bool HoldNewFolder(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  // A folder a clean-up removed has no name left (a file system without locks lets this pass).
  struct stat st;
  return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

Leftover::Leftover(int folder, const std::string& name, EntryKind kind) {
  const int directory = kind == EntryKind::Folder ? O_DIRECTORY : 0;
  Fd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | directory));
  struct stat st;
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid()) return;
  if (kind == EntryKind::File ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode)) return;
  if (LockAndCheckName(fd.get(), folder, name, Unlockable::Refuse)) fd_ = std::move(fd);
}

}  // namespace lt
