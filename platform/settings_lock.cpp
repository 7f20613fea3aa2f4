#include "platform/settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/files/resolved_path.h"

namespace lt {

namespace {

// A lock file put in place of the one locked (only a user who may write the folder can) is
// locked anew this often.
constexpr int kLockTries = 10;

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The lock file at path, locked; none when it cannot be, and then failure says why.
Fd Lock(const std::string& path, std::string& failure) {
  const auto fail = [&](const std::string& why, int error = 0) {
    failure = path + why + (error ? ": " + std::system_category().message(error) : std::string());
    return Fd();
  };
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    const ResolvedPath at = ResolvePath(path, TargetLink::Replace);
    if (!at.ok()) {
      failure = at.RefusalText();
      return Fd();
    }
    if (at.exists() && S_ISLNK(at.status.st_mode)) return fail(" is a symbolic link");
    Fd fd(::openat(at.folder.get(), at.name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                   0600));
    if (fd.get() < 0) return fail("", errno);
    struct stat held;
    if (::fstat(fd.get(), &held) != 0) return fail("", errno);
    if (!S_ISREG(held.st_mode)) return fail(" is not a regular file");
    if (held.st_uid != ::geteuid()) return fail(" belongs to another user (" + UserName(held.st_uid) + ")");
    // One made by hand may be open to others, who could then take it.
    if ((held.st_mode & 077) != 0 && ::fchmod(fd.get(), 0600) != 0) return fail("", errno);
    int locked;
    while ((locked = ::flock(fd.get(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) return fail("", errno);
    struct stat named;
    if (::fstatat(at.folder.get(), at.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(held, named))
      return fd;
  }
  return fail(" is replaced as often as it is locked");
}

}  // namespace

SettingsLock::SettingsLock(const std::string& settingsPath) : fd_(Lock(settingsPath + ".lock", failure_)) {}

}  // namespace lt
