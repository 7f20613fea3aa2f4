#include "platform/settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/clock.h"
#include "platform/files/lock_holder.h"
#include "platform/files/resolved_path.h"

namespace lt {

namespace {

// A lock file put in place of the one locked (only a user who may write the folder can) is
// locked anew this often.
constexpr int kLockTries = 10;
// How often a lock held by another run is tried again: a change holds it for milliseconds.
constexpr unsigned kPollMs = 2;

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

struct Taken {
  Fd fd;
  std::string failure;  // empty when fd is locked
};

// The lock file at path, locked; none when it cannot be, and then why. No window messages are
// handled while it waits: a handler could begin another change of the same file, which would
// wait for this one as this one waits for it.
Taken Lock(const std::string& path) {
  const auto fail = [&](const std::string& why, int error = 0) {
    return Taken{Fd(), path + why + (error ? ": " + std::system_category().message(error) : std::string())};
  };
  const std::uint64_t deadline = clock().monotonicMs() + kSettingsLockWaitMs;
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    const ResolvedPath at = ResolvePath(path, TargetLink::Replace);
    if (!at.ok()) return {Fd(), at.RefusalText()};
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
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return fail("", errno);
      if (clock().monotonicMs() >= deadline) {
        const std::string holder = FlockHolder(held);
        const std::string waited = " was not free for " + std::to_string(kSettingsLockWaitMs / 1000) + " s: ";
        return fail(waited + (holder.empty() ? "the settings file is being changed by another run of the program"
                                             : "it is held by " + holder));
      }
      clock().sleepMs(kPollMs);
    }
    struct stat named;
    if (::fstatat(at.folder.get(), at.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(held, named))
      return {std::move(fd), {}};
  }
  return fail(" is replaced as often as it is locked");
}

}  // namespace

SettingsLock::SettingsLock(const std::string& settingsPath) {
  Taken taken = Lock(settingsPath + ".lock");
  failure_ = std::move(taken.failure);
  fd_ = std::move(taken.fd);
}

}  // namespace lt
