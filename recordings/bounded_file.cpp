/*
 * Reads a regular file into memory under a byte limit, either refusing a larger file or keeping
 * only its head, and writes a regular file in place. Both open the name before checking the open
 * descriptor, so a folder, device or pipe is refused without being waited on; OpenFile closes the
 * descriptor on every return.
 */
#include "recordings/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lt {

namespace {

class OpenFile {
public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

FileReadResult Refused(FileReadError error) {
  FileReadResult result;
  result.error = error;
  return result;
}

enum class Larger { Refuse, Cut };

FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, Larger larger) {
  // Non-blocking, so that opening a pipe does not wait for a writer; a regular file reads
  // the same either way.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return Refused(FileReadError::CannotOpen);
  struct stat st;
  if (::fstat(file.get(), &st) != 0) return Refused(FileReadError::ReadFailed);
  // The type comes from the descriptor already open, so the file checked is the file read.
  if (!S_ISREG(st.st_mode)) return Refused(FileReadError::NotRegularFile);
  if (st.st_size < 0) return Refused(FileReadError::ReadFailed);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // The stated size is only a first guess; the loop still enforces maxBytes for a file that grows
  // or reports no size.
  if (size > maxBytes && larger == Larger::Refuse) return Refused(FileReadError::TooLarge);

  FileReadResult result;
  result.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes)));
  std::size_t used = 0;
  for (;;) {
    // One byte beyond the size, so a file that grew while being read is seen to have grown.
    if (used == result.bytes.size()) {
      if (used >= maxBytes) {
        if (larger == Larger::Cut) break;
        std::uint8_t extra;
        const ssize_t more = ::read(file.get(), &extra, 1);
        if (more < 0 && errno == EINTR) continue;
        if (more < 0) return Refused(FileReadError::ReadFailed);
        if (more > 0) return Refused(FileReadError::TooLarge);
        break;
      }
      // Grows by the used size, at least 4096, never past maxBytes: a file reporting size 0 under
      // a 280-byte limit gets 280 bytes; 5000 used under 1 MiB grows to 10000.
      result.bytes.resize(std::min(maxBytes, used + std::max<std::size_t>(used, 4096)));
    }
    const ssize_t got = ::read(file.get(), result.bytes.data() + used, result.bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refused(FileReadError::ReadFailed);
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  // Drops the unfilled tail, so a file that shrank while read gives the bytes it had.
  result.bytes.resize(used);
  return result;
}

}  // namespace

FileReadResult ReadBoundedFile(const std::string& path, std::size_t maxBytes) {
  return ReadRegularFile(path, maxBytes, Larger::Refuse);
}

FileReadResult ReadFileHead(const std::string& path, std::size_t maxBytes) {
  return ReadRegularFile(path, maxBytes, Larger::Cut);
}

bool WriteRegularFile(const std::string& path, const void* bytes, std::size_t size) {
  // No O_TRUNC: the content is cut only once the name is known to be a regular file; O_NONBLOCK
  // makes a pipe with no reader fail instead of waiting.
  const OpenFile file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
  if (file.get() < 0) return false;
  struct stat st;
  return ::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(file.get(), 0) == 0 &&
         WholeWrite(file.get(), bytes, size);
}

std::string FileReadErrorText(FileReadError error) {
  switch (error) {
    case FileReadError::None: return {};
    case FileReadError::CannotOpen: return "Unable to open file";
    case FileReadError::NotRegularFile: return "The chosen name is not a regular file";
    case FileReadError::TooLarge: return "The file is larger than its format allows";
    case FileReadError::ReadFailed: return "The file could not be read";
  }
  return {};
}

bool WholeWrite(int fd, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  while (size > 0) {
    const ssize_t done = ::write(fd, p, size);
    if (done < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure so the loop cannot spin; size 0 returns true at
    // once.
    if (done <= 0) return false;
    p += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace lt
