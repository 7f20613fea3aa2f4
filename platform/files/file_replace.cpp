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
#include "platform/files/own_file.h"
#include "platform/files/run_lock.h"

namespace lt {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRandomLetters = 12;
// Names taken (by leftovers, by another run, or planted) are stepped over this often
// before the save gives up.
constexpr int kNameTries = 100;
// Links followed from one name at most, as the system follows them in one path.
constexpr int kMaxLinks = 40;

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

std::string FolderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

void SyncFolder(const std::string& folder) {
  const Fd fd(::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// The name a save of path replaces and what is there. Each link on the way is looked at
// before it is followed: one of another user's ends the way, refused.
struct Resolved {
  SaveTarget kind;
  std::string name;
};

Resolved Resolve(const std::string& path, TargetLink link) {
  std::string name = path;
  for (int links = 0;; ++links) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0) return {SaveTarget::None, name};
    if (!S_ISLNK(st.st_mode)) return {S_ISREG(st.st_mode) ? SaveTarget::File : SaveTarget::NotRegular, name};
    if (st.st_uid != ::geteuid()) return {SaveTarget::OthersLink, name};
    if (link == TargetLink::Replace) {
      // The link itself is replaced, unless it leads to something no save may replace.
      return {::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? SaveTarget::NotRegular : SaveTarget::File,
              name};
    }
    // A loop, or a way too long to follow, leads to nothing a save may replace.
    if (links == kMaxLinks) return {SaveTarget::NotRegular, name};
    std::error_code error;
    const fs::path to = fs::read_symlink(name, error);
    // A link gone meanwhile: its name is what is there now.
    if (error) continue;
    name = (to.is_absolute() ? to : fs::path(name).parent_path() / to).string();
  }
}

}  // namespace

TemporaryNameSource SetTemporaryNameSource(TemporaryNameSource source) {
  return std::exchange(nameSource, source ? source : SystemRandomName);
}

SaveTarget SaveTargetAt(const std::string& path) {
  const Resolved resolved = Resolve(path, TargetLink::Follow);
  // A link that leads nowhere is a name taken all the same.
  return resolved.kind == SaveTarget::None && resolved.name != path ? SaveTarget::File : resolved.kind;
}

std::string SaveRefusalText(SaveTarget target) {
  switch (target) {
    case SaveTarget::NotRegular: return FileReadErrorText(FileReadError::NotRegularFile);
    case SaveTarget::OthersLink: return "The name is a symbolic link owned by another user";
    case SaveTarget::None:
    case SaveTarget::File: break;
  }
  return {};
}

FileReplacement::FileReplacement(std::string target, TargetLink link) {
  const Resolved resolved = Resolve(target, link);
  target_ = resolved.name;
  if (resolved.kind == SaveTarget::NotRegular || resolved.kind == SaveTarget::OthersLink) {
    notRegular_ = resolved.kind == SaveTarget::NotRegular;
    failure_ = target_ + ": " + SaveRefusalText(resolved.kind);
    return;
  }
  const fs::path folder = fs::path(target_).parent_path();
  int error = EEXIST;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    const std::string name = std::string(kTemporaryPrefix) + nameSource();
    const std::string temp = folder.empty() ? name : (folder / name).string();
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      error = errno;
      break;
    }
    // A clean-up that took the new file first removes it: another name is tried.
    if (!HoldNewEntry(fd.get(), temp)) continue;
    fd_ = std::move(fd);
    temp_ = temp;
    return;
  }
  Fail("Could not create a new file beside " + target_, error);
}

FileReplacement::~FileReplacement() { Discard(); }

std::FILE* FileReplacement::stream() {
  if (!stream_ && ok()) {
    // What is printed goes through Write, so a failure is known with its reason.
    cookie_io_functions_t io{};
    io.write = [](void* self, const char* bytes, std::size_t size) -> ssize_t {
      return static_cast<FileReplacement*>(self)->Write(bytes, size) ? static_cast<ssize_t>(size) : -1;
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

void FileReplacement::Fail(const std::string& what, int error) {
  failed_ = true;
  if (!failure_.empty()) return;
  failure_ = error != 0 ? what + ": " + std::system_category().message(error) : what;
}

bool FileReplacement::Commit() {
  if (!ok()) return false;
  if (stream_ && (std::fflush(stream_) != 0 || std::ferror(stream_))) Fail("Could not write " + target_, 0);
  // The mode of the file replaced, read now: it may have changed while the new one was written.
  struct stat old;
  mode_t mode = 0666 & ~UserUmask();
  if (::stat(target_.c_str(), &old) == 0) {
    notRegular_ = !S_ISREG(old.st_mode);
    mode = old.st_mode & 0777;
  }
  // Each step says what failed, with the system's reason (read before anything can change it).
  if (!failed_ && notRegular_) Fail(target_ + ": " + SaveRefusalText(SaveTarget::NotRegular), 0);
  if (!failed_ && ::fchmod(fd_.get(), mode) != 0) {
    const int error = errno;
    Fail("Could not set the permissions of " + target_, error);
  }
  if (!failed_ && ::fsync(fd_.get()) != 0) {
    const int error = errno;
    Fail("Could not write " + target_ + " to disk", error);
  }
  if (!failed_ && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Fail("Could not replace " + target_, error);
  }
  if (failed_) {
    Discard();
    return false;
  }
  temp_.clear();
  Discard();
  // Makes the rename itself durable. A folder that cannot be flushed (some file systems
  // refuse) still holds the new file, so this is not a failure of the save.
  SyncFolder(FolderOf(target_));
  return true;
}

void FileReplacement::Discard() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  // Removed while still locked, so no clean-up of another run can meet it half gone.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  fd_.Close();
}

bool ReplaceFile(const std::string& path, const void* bytes, std::size_t size, std::string* failure) {
  FileReplacement file(path);
  if (file.Write(bytes, size) && file.Commit()) return true;
  if (failure) *failure = file.failure();
  return false;
}

bool ReplaceFileWithCopy(const std::string& path, const std::string& source) {
  OwnFileRefusal refusal = OwnFileRefusal::None;
  const Fd from(OpenOwnFile(source, O_RDONLY, refusal));
  if (from.get() < 0) return false;
  FileReplacement file(path, TargetLink::Follow);
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(from.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return file.Commit();
    if (!file.Write(buffer, static_cast<std::size_t>(got))) return false;
  }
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
