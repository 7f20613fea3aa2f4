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
#include "platform/files/file_replace.h"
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

// Whether the name at.name of folder at.folder still holds the file whose status is st.
bool Names(const ResolvedPath& at, const struct stat& st) {
  struct stat named;
  return ::fstatat(at.folder.get(), at.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(st, named);
}

// Why the file at the lock's name, whose status is st, can be no lock of this user's whatever it
// holds; empty when it can be one.
std::string Refusal(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return " is not a regular file";
  if (st.st_uid != ::geteuid()) return " belongs to another user (" + UserName(st.st_uid) + ")";
  return {};
}

// Why the file is no lock to keep, but one to replace by a lock of the program's own; empty when
// it is one to keep. Whoever may open it could hold the lock for good through the descriptor he
// keeps, whatever its mode becomes: a second name is another file of the user's, which its other
// users may open, and one made by hand may be open to others. Neither is re-moded.
std::string ToReplace(const struct stat& st) {
  if (st.st_nlink > 1) return " has another name, which could not be removed";
  if ((st.st_mode & 077) != 0) return " is open to other users, and could not be replaced";
  return {};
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
    // Refused before any wait, but only while the name still holds it: another run may have put
    // a lock of its own there since it was opened. Its names and size are judged once it is
    // held: a run that replaces it holds it, and while that run's rename is under way the name
    // may still show the file whose count of names has already dropped.
    if (const std::string refusal = Refusal(held); !refusal.empty()) {
      if (Names(at, held)) return fail(refusal);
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
    // The run that held it may have replaced it meanwhile.
    if (!Names(at, held)) continue;
    if (::fstat(fd.get(), &held) != 0) return fail("", errno);
    // A file of the user's moved to the name (another member of a group folder can) is none of the
    // program's locks, which are empty.
    if (held.st_nlink == 1 && held.st_size != 0)
      return fail(" holds data, so it is no lock of the program's; it is left as it is");
    const std::string replace = ToReplace(held);
    if (replace.empty()) return {std::move(fd), {}};
    // Replaced only while held, by one rename: a run changes the name only while it holds what
    // the name holds, so no two runs ever hold the lock at once. A run waiting for the old file
    // finds another at the name once it gets it, and walks again. The new one is held already:
    // a temporary is locked from its making, on this file system that keeps locks.
    Temporary made = MakeTemporary(at.folder.get());
    if (made.fd.get() < 0) return fail(replace, made.error);
    struct stat fresh;
    if (::fstat(made.fd.get(), &fresh) != 0 ||
        ::renameat(at.folder.get(), made.name.c_str(), at.folder.get(), at.name.c_str()) != 0) {
      const int error = errno;
      ::unlinkat(at.folder.get(), made.name.c_str(), 0);
      return fail(replace, error);
    }
    if (Names(at, fresh)) return {std::move(made.fd), {}};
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
