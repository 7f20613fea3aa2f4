/*
 * Positioned reads and writes that either move every requested byte or fail, plus opening and
 * whole-file writing of working files named relative to a held folder.
 */
#include "recordings/kvx/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lt {

namespace {

// Runs a pread- or pwrite-like call until all n bytes moved; short transfers go on
// where they stopped, EINTR is retried.
template <typename Byte, typename Call>
bool Transfer(Call call, int fd, Byte* p, std::size_t n, std::uint64_t offset) {
  while (n > 0) {
    const ssize_t done = call(fd, p, n, static_cast<off_t>(offset));
    if (done < 0 && errno == EINTR) continue;
    // A result of zero means pread hit end of file, or pwrite made no progress, so the loop stops
    // instead of spinning.
    if (done <= 0) return false;
    p += done;
    n -= static_cast<std::size_t>(done);
    offset += static_cast<std::uint64_t>(done);
  }
  return true;
}

}  // namespace

Fd OpenWorkingFile(const WorkingFile& file, int flags) {
  // The 0600 mode only takes effect when O_CREAT is among the flags.
  return Fd(::openat(file.folder, file.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600));
}

bool ReadAt(int fd, void* out, std::size_t n, std::uint64_t offset) {
  return Transfer(::pread, fd, static_cast<std::uint8_t*>(out), n, offset);
}

bool WriteAt(int fd, const void* data, std::size_t n, std::uint64_t offset) {
  return Transfer(::pwrite, fd, static_cast<const std::uint8_t*>(data), n, offset);
}

bool WriteWholeFile(const WorkingFile& file, std::span<const std::uint8_t> bytes) {
  Fd fd = OpenWorkingFile(file, O_WRONLY | O_CREAT | O_TRUNC);
  // Close is checked last, so an error the system reports only at close still fails the write.
  return fd.get() >= 0 && WriteAt(fd.get(), bytes.data(), bytes.size(), 0) && fd.Close();
}

}  // namespace lt
