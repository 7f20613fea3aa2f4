#include "platform/files/lock_holder.h"

#include <dirent.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "platform/files/bounded_file.h"
#include "platform/files/resolved_path.h"

namespace lt {

namespace {

// Far more than the locks of any machine; a longer list is read no further.
constexpr std::size_t kMostLockListBytes = 4 << 20;
// A process's name is at most 16 bytes with its end (TASK_COMM_LEN).
constexpr std::size_t kMostNameBytes = 64;
// "pid (name) state ...": the name is at most 16 bytes, so the state is well within this.
constexpr std::size_t kMostStatHeadBytes = 128;

std::string FileText(const std::string& path, std::size_t most) {
  const FileReadResult read = ReadFileHead(path, most);
  return read.ok() ? std::string(read.bytes.begin(), read.bytes.end()) : std::string();
}

// Whether process pid lives: it is there and no zombie, which holds no file.
bool Lives(pid_t pid) {
  const std::string stat = FileText("/proc/" + std::to_string(pid) + "/stat", kMostStatHeadBytes);
  // The name may hold ") " itself: the state follows the last parenthesis.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return false;
  const char state = stat[close + 2];
  return state != 'Z' && state != 'X';
}

// Whether process pid has the file whose status is st open; true when its descriptors cannot
// be seen (another user's process), where only its life can be judged.
bool KeepsOpen(pid_t pid, const struct stat& st) {
  DIR* entries = ::opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (!entries) return errno == EACCES || errno == EPERM;
  bool open = false;
  while (const struct dirent* entry = ::readdir(entries)) {
    struct stat held;
    if (entry->d_name[0] != '.' && ::fstatat(::dirfd(entries), entry->d_name, &held, 0) == 0 &&
        held.st_dev == st.st_dev && held.st_ino == st.st_ino) {
      open = true;
      break;
    }
  }
  ::closedir(entries);
  return open;
}

}  // namespace

pid_t FlockHolderIn(const std::string& locks, dev_t device, ino_t number) {
  std::istringstream lines(locks);
  std::string line;
  while (std::getline(lines, line)) {
    // "1: FLOCK  ADVISORY  WRITE 4242 08:02:1234567 0 EOF": the device's numbers in hex.
    std::istringstream fields(line);
    std::string ordinal, kind, mode, access, where;
    long pid = 0;
    if (!(fields >> ordinal >> kind) || kind != "FLOCK") continue;
    if (!(fields >> mode >> access >> pid >> where) || pid <= 0) continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    char end = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu%c", &major, &minor, &inode, &end) != 3) continue;
    if (makedev(major, minor) == device && inode == number) return static_cast<pid_t>(pid);
  }
  return 0;
}

pid_t FlockHolderProcess(const struct stat& st) {
  const pid_t pid = FlockHolderIn(FileText("/proc/locks", kMostLockListBytes), st.st_dev, st.st_ino);
  return pid > 0 && Lives(pid) && KeepsOpen(pid, st) ? pid : 0;
}

std::string ProcessText(pid_t pid) {
  const std::string process = "/proc/" + std::to_string(pid);
  std::string name = FileText(process + "/comm", kMostNameBytes);
  if (!name.empty() && name.back() == '\n') name.pop_back();
  struct stat owner;
  std::string text = "process " + std::to_string(pid);
  if (!name.empty()) text += " (" + name + ")";
  if (::stat(process.c_str(), &owner) == 0) text += " of user " + UserName(owner.st_uid);
  return text;
}

}  // namespace lt
