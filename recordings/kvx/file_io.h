#pragma once
// Plain POSIX file access for the data-file library: its working files, reached relative to the
// folder that holds them; whole reads and writes at an offset (short transfers and EINTR are
// retried), whole files written.

#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/files/file_descriptor.h"

namespace lt {

// A working file: a name in a folder held open, never a path walked again, so the folder cannot
// be swapped under the library while it works. AT_FDCWD takes a name or path as the system does.
struct WorkingFile {
  int folder = AT_FDCWD;
  std::string name;
  bool operator==(const WorkingFile&) const = default;
};

// The working file opened with flags; a link at its name is never followed.
Fd OpenWorkingFile(const WorkingFile& file, int flags);
bool ReadAt(int fd, void* out, std::size_t n, std::uint64_t offset);
bool WriteAt(int fd, const void* data, std::size_t n, std::uint64_t offset);
// Creates or truncates the working file (owner-only, it may hold patient data) and writes bytes.
bool WriteWholeFile(const WorkingFile& file, std::span<const std::uint8_t> bytes);

}  // namespace lt
