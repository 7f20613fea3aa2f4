#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/files/bounded_file.h"
#include "platform/files/open_file.h"
#include "platform/files/run_lock.h"

namespace lt {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRandomLetters = 12;
// Names taken (by leftovers, by another run, or planted) are stepped over this often
// before the save gives up.
constexpr int kNameTries = 100;

std::string SystemRandomName() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint8_t random[kRandomLetters];
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the system's randomness the name is still new: the clock, the process and a count.
    static std::uint64_t count = 0;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t mix = (static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30)) +
                        (static_cast<std::uint64_t>(::getpid()) << 20) + ++count * 0x9E3779B97F4A7C15ull;
    for (std::uint8_t& byte : random) {
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      byte = static_cast<std::uint8_t>(mix >> 56);
    }
  }
  std::string name;
  for (std::uint8_t byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

TemporaryNameSource nameSource = SystemRandomName;

// The process's umask, read from /proc without changing it: changing it, even for a moment,
// would give a file another thread creates meanwhile the wrong mode. The exception is a
// system whose /proc gives no umask (not mounted, or a kernel older than 4.7): there it is
// set and put back at once, two system calls in which another thread's new file gets mode
// bits under 022 instead; the temporaries and working folders that hold patient data are
// created owner-only whatever the umask, so it cannot open them to others.
mode_t UserUmask() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "Umask:") {
      unsigned mask = 0;
      if (status >> std::oct >> mask) return static_cast<mode_t>(mask & 0777);
      break;
    }
    status.ignore(1 << 16, '\n');
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Makes the rename in folder durable. A folder that cannot be flushed (some file systems
// refuse) still holds the new file, so this is no failure of the save.
void SyncFolder(int folder) {
  const Fd fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

std::string WithReason(const std::string& what, int error) {
  return error != 0 ? what + ": " + std::system_category().message(error) : what;
}

}  // namespace

TemporaryNameSource SetTemporaryNameSource(TemporaryNameSource source) {
  return std::exchange(nameSource, source ? source : SystemRandomName);
}

SaveTarget SaveTargetAt(const std::string& path, std::string* refusal) {
  const ResolvedPath at = ResolvePath(path, TargetLink::Follow);
  switch (at.refusal) {
    case PathRefusal::None:
      // A link at the name that leads nowhere takes the name all the same; links to folders
      // on the way take none.
      return at.exists() || at.linkAtName ? SaveTarget::File : SaveTarget::None;
    // A way that cannot be walked holds nothing to ask about; the save says why it fails.
    case PathRefusal::Unreachable: return SaveTarget::None;
    case PathRefusal::NotRegular:
    case PathRefusal::OthersLink:
    case PathRefusal::LinkLoop:
    case PathRefusal::TooManyLinks: break;
  }
  if (refusal) *refusal = at.RefusalText();
  return SaveTarget::Refused;
}

FileReplacement::FileReplacement(const std::string& target, TargetLink link)
    : resolved_(ResolvePath(target, link)), link_(link), target_(resolved_.path) {
  if (resolved_.refusal == PathRefusal::Unreachable) {
    Fail("Could not create a new file beside " + target_, resolved_.error);
    return;
  }
  if (!resolved_.ok()) {
    notRegular_ = resolved_.refusal != PathRefusal::OthersLink;
    failed_ = true;
    failure_ = resolved_.RefusalText();
    return;
  }
  Temporary made = MakeTemporary(resolved_.folder.get());
  if (made.fd.get() < 0) {
    Fail("Could not create a new file beside " + target_, made.error);
    return;
  }
  fd_ = std::move(made.fd);
  temp_ = std::move(made.name);
}

Temporary MakeTemporary(int folder) {
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string name = std::string(kTemporaryPrefix) + nameSource();
    Fd fd(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      return {Fd(), {}, errno};
    }
    // A clean-up that took the new file first removes it: another name is tried.
    if (HoldNewEntry(fd.get(), folder, name)) return {std::move(fd), std::move(name), 0};
  }
  return {Fd(), {}, EEXIST};
}

FileReplacement::~FileReplacement() { Discard(); }

std::FILE* FileReplacement::stream() {
  if (!stream_ && ok()) {
    // What is printed goes through Write, so a failure is known with its reason. A write that
    // fails reports nothing written, as stdio expects of it.
    cookie_io_functions_t io{};
    io.write = [](void* self, const char* bytes, std::size_t size) -> ssize_t {
      return static_cast<FileReplacement*>(self)->Write(bytes, size) ? static_cast<ssize_t>(size) : 0;
    };
    stream_ = ::fopencookie(this, "w", io);
  }
  return stream_;
}

bool FileReplacement::Write(const void* bytes, std::size_t size) {
  if (!ok() || failed_) return false;
  errno = 0;
  if (WholeWrite(fd_.get(), bytes, size)) return true;
  const int error = errno;
  Fail("Could not write " + target_, error);
  return false;
}

void FileReplacement::Fail(const std::string& step, int error) {
  failed_ = true;
  if (failure_.empty()) failure_ = WithReason(step, error);
}

bool FileReplacement::Commit() {
  if (!ok() || committed_) return false;
  if (stream_ && (std::fflush(stream_) != 0 || std::ferror(stream_))) Fail("Could not write " + target_, 0);
  RunRaceStep(RaceWindow::BeforeRename, target_);
  // The mode and group of the file replaced, read now from the file the walk found (never by
  // its name): they may have changed while the new one was written. A link replaced has none,
  // and another user's file lends none: whoever put it at the name chose its bits, which would
  // open this user's new file to him.
  mode_t mode = 0666 & ~UserUmask();
  struct stat old {};
  struct stat made {};
  const bool replacesOwnFile = resolved_.exists() && !S_ISLNK(resolved_.status.st_mode) &&
                               ::fstat(resolved_.entry.get(), &old) == 0 && S_ISREG(old.st_mode) &&
                               old.st_uid == ::geteuid();
  if (!failed_ && replacesOwnFile) {
    mode = old.st_mode & 0777;
    // Where the user may not give the new file the old one's group, the group's permissions
    // would go to another group: they are not kept.
    if (::fstat(fd_.get(), &made) == 0 && made.st_gid != old.st_gid && ::fchown(fd_.get(), -1, old.st_gid) != 0)
      mode &= ~static_cast<mode_t>(070);
  }
  if (link_ == TargetLink::Replace) mode &= ~kOthersWrite;
  // Each step says what failed, with the system's reason (read before anything can change it).
  if (!failed_ && ::fchmod(fd_.get(), mode) != 0) {
    const int error = errno;
    Fail("Could not set the permissions of " + target_, error);
  }
  if (!failed_ && ::fsync(fd_.get()) != 0) {
    const int error = errno;
    Fail("Could not write " + target_ + " to disk", error);
  }
  const int folder = resolved_.folder.get();
  if (!failed_ && ::renameat(folder, temp_.c_str(), folder, resolved_.name.c_str()) != 0) {
    const int error = errno;
    Fail("Could not replace " + target_, error);
  }
  if (failed_) {
    Discard();
    return false;
  }
  temp_.clear();
  committed_ = true;
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  SyncFolder(folder);
  return true;
}

Fd FileReplacement::TakeCommittedFile() {
  if (!committed_) return Fd();
  return std::move(fd_);
}

void FileReplacement::Discard() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  // Removed while still locked, so no clean-up of another run can meet it half gone.
  if (!temp_.empty()) ::unlinkat(resolved_.folder.get(), temp_.c_str(), 0);
  temp_.clear();
  fd_.Close();
}

bool ReplaceFile(const std::string& path, const void* bytes, std::size_t size, std::string* failure,
                 TargetLink link) {
  FileReplacement file(path, link);
  if (file.Write(bytes, size) && file.Commit()) return true;
  if (failure) *failure = file.failure();
  return false;
}

bool ReplaceFileWithCopy(const std::string& path, const std::string& source, std::string* failure) {
  const auto failed = [failure](const std::string& why) {
    if (failure) *failure = why;
    return false;
  };
  const OpenedFile from = OpenFile(source, O_RDONLY, FileCheck::Own);
  if (from.refusal == FileRefusal::CannotOpen) return failed(WithReason("Could not open " + source, from.error));
  if (!from.ok()) return failed(source + " " + from.why);
  FileReplacement file(path, TargetLink::Follow);
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(from.fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(WithReason("Could not read " + source, errno));
    if (got == 0) break;
    if (!file.Write(buffer, static_cast<std::size_t>(got))) return failed(file.failure());
  }
  return file.Commit() || failed(file.failure());
}

int RemoveEndedTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kTemporaryPrefix)) continue;
    const std::string path = it->path().string();
    const Leftover leftover(path, EntryKind::File);
    if (leftover.claimed() && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace lt
