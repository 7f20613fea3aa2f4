#include "platform/settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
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

// The lock file a save last gave up on, and who held it then: a later save waits only a short
// while as long as the same holder keeps it, so a hold freezes the windows once, not at every
// save.
struct GivenUp {
  bool any = false;
  dev_t device = 0;
  ino_t number = 0;
  pid_t holder = 0;  // 0: the system names none
};

std::mutex givenUpMutex;
GivenUp givenUp;

bool StillHeldAsGivenUp(const struct stat& file, pid_t holder) {
  const std::lock_guard<std::mutex> lock(givenUpMutex);
  return givenUp.any && givenUp.device == file.st_dev && givenUp.number == file.st_ino && givenUp.holder == holder;
}

void RememberGivenUp(const GivenUp& hold) {
  const std::lock_guard<std::mutex> lock(givenUpMutex);
  givenUp = hold;
}

// The end of the line of a lock held: who holds it, where the system tells.
std::string HeldBy(pid_t holder) {
  return holder ? "it is held by " + ProcessText(holder)
                : std::string("the settings file is being changed by another run of the program");
}

// Removes the name at.name of folder at.folder while it still holds the file open as held (a
// name that holds another file by now is left, for the next walk); false when it cannot, and
// then errno says why.
bool RemoveName(const ResolvedPath& at, const struct stat& held) {
  struct stat named;
  if (::fstatat(at.folder.get(), at.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameEntry(held, named))
    return true;
  return ::unlinkat(at.folder.get(), at.name.c_str(), 0) == 0;
}

// The lock file at path, locked; none when it cannot be, and then why. No window messages are
// handled while it waits: a handler could begin another change of the same file, which would
// wait for this one as this one waits for it.
Taken Lock(const std::string& path) {
  const auto fail = [&](const std::string& why, int error = 0) {
    return Taken{Fd(), path + why + (error ? ": " + std::system_category().message(error) : std::string())};
  };
  const std::string bound = std::to_string(kSettingsLockWaitMs / 1000) + " s";
  const std::uint64_t start = clock().monotonicMs();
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
    // A second name of another file of the user's, which another member of a group folder may
    // put here: that file is neither re-moded nor locked (its other user could hold the lock
    // for good through it). The name goes, while it still holds that file, and one of the
    // program's own is made.
    if (held.st_nlink > 1) {
      if (!RemoveName(at, held)) return fail(" has another name, which could not be removed", errno);
      continue;
    }
    // A file of the user's moved to the name (another member of a group folder can) is none of
    // the program's locks, which are empty.
    if (held.st_size != 0) return fail(" holds data, so it is no lock of the program's; it is left as it is");
    // One made by hand may be open to others. Who opened it keeps his descriptor whatever its
    // mode becomes, and could hold the lock through it for good: a new one is made.
    if ((held.st_mode & 077) != 0) {
      if (!RemoveName(at, held)) return fail(" is open to other users, and could not be replaced", errno);
      continue;
    }
    bool firstTry = true;
    bool heldBefore = false;
    std::uint64_t deadline = start + kSettingsLockWaitMs;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return fail("", errno);
      if (firstTry) {
        firstTry = false;
        heldBefore = StillHeldAsGivenUp(held, FlockHolderProcess(held));
        if (heldBefore) deadline = std::min(deadline, clock().monotonicMs() + kSettingsLockRewaitMs);
      }
      if (clock().monotonicMs() >= deadline) {
        const pid_t holder = FlockHolderProcess(held);
        if (heldBefore)
          return fail(" is still held, as when an earlier save waited " + bound + " for it: " + HeldBy(holder));
        RememberGivenUp({true, held.st_dev, held.st_ino, holder});
        return fail(" was not free for " + bound + ": " + HeldBy(holder));
      }
      clock().sleepMs(kPollMs);
    }
    RememberGivenUp({});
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
