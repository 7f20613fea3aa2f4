#include "platform/private_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace lt {

namespace {

constexpr off_t kMaxFileBytes = 64 * 1024;

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::map<std::string, std::string> Parse(std::string_view text) {
  std::map<std::string, std::string> values;
  std::string section;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trimmed(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = std::string(Trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = Trimmed(line.substr(0, equals));
    if (name.empty()) continue;
    values[section + "/" + std::string(name)] = std::string(Trimmed(line.substr(equals + 1)));
  }
  return values;
}

}  // namespace

PrivateSettings ReadPrivateSettings(const std::string& path) {
  // Non-blocking, so that a FIFO put in its place cannot hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {{}, errno == ENOENT ? std::string() : std::string("cannot be read: ") + std::strerror(errno)};
  const FileCloser closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) return {{}, "cannot be read"};
  if (!S_ISREG(status.st_mode)) return {{}, "is not a regular file"};
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) return {{}, "is open to other users (make it private: chmod 600)"};
  if (status.st_size > kMaxFileBytes) return {{}, "is larger than 64 KiB"};
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t used = 0;
  while (used < text.size()) {
    const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {{}, "cannot be read"};
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  text.resize(used);
  return {Parse(text), {}};
}

}  // namespace lt
