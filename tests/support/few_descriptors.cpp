#include "support/few_descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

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
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return "child failed: no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    const std::string result = LeaveFree(free) ? work() : "child failed: the descriptors could not be limited";
    const bool written = ::write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    std::_Exit(written ? 0 : 1);
  }
  ::close(out[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(got));
  ::close(out[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child failed: " + result;
  return result;
}

}  // namespace lt::test
