#include "platform/files/lock_holder.h"

#include <sys/sysmacros.h>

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

std::string FileText(const std::string& path, std::size_t most) {
  const FileReadResult read = ReadFileHead(path, most);
  return read.ok() ? std::string(read.bytes.begin(), read.bytes.end()) : std::string();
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

std::string FlockHolder(const struct stat& st) {
  const pid_t pid = FlockHolderIn(FileText("/proc/locks", kMostLockListBytes), st.st_dev, st.st_ino);
  if (pid <= 0) return {};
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
