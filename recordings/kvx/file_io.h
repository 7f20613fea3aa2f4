#pragma once
// Plain POSIX file access for the data-file library: an owned descriptor and
// whole reads and writes at an offset (short transfers and EINTR are retried).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lt {

class Fd {
public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes the descriptor; false when the close reported an error.
  bool Close();

private:
  int fd_ = -1;
};

bool ReadAt(int fd, void* out, std::size_t n, std::uint64_t offset);
bool WriteAt(int fd, const void* data, std::size_t n, std::uint64_t offset);
// Creates or truncates path (owner-only, it may hold patient data) and writes bytes.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Flushes a file or folder to disk.
bool SyncPath(const std::string& path, bool folder);

}  // namespace lt
