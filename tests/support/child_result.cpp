/*
 * Forks, runs work in the child and passes its string back through a pipe; the parent returns it
 * only if the child exits with status 0.
 */
#include "support/child_result.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace lt::test {

std::optional<std::string> ResultInChild(const std::function<std::string()>& work) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    const std::string result = work();
    const bool written = ::write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    std::_Exit(written ? 0 : 1);
  }
  ::close(out[1]);
  std::string result;
  char buffer[4096];
  // Draining to end of file before waitpid lets a result larger than the pipe buffer be written
  // without the child blocking.
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(got));
  ::close(out[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return result;
}

}  // namespace lt::test
