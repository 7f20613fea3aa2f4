#include "support/few_descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "support/child_result.h"

namespace lt::test {

namespace {

// The highest descriptor number open in this process.
int HighestOpen() {
  int highest = 2;
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    while (const struct dirent* entry = ::readdir(fds)) highest = std::max(highest, std::atoi(entry->d_name));
    ::closedir(fds);
  }
  return highest;
}

// Fills every free number up to the highest open one, then sets the limit so that exactly free
// numbers above it can be opened. False when it cannot.
bool LeaveFree(int free) {
  const int highest = HighestOpen();
  const int filler = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (filler < 0) return false;
  const int top = std::max(highest, filler);
  for (int fd = 3; fd < top; ++fd)
    if (::fcntl(fd, F_GETFD) < 0 && ::dup2(filler, fd) != fd) return false;
  const struct rlimit limit = {static_cast<rlim_t>(top + 1 + free), static_cast<rlim_t>(top + 1 + free)};
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

}  // namespace

std::string WithFreeDescriptors(int free, const std::function<std::string()>& work) {
  return ResultInChild([&] {
    return LeaveFree(free) ? work() : "child failed: the descriptors could not be limited";
  }).value_or("child failed");
}

}  // namespace lt::test
