#pragma once
// Plain POSIX file access for the data-file library: whole reads and writes at an offset
// (short transfers and EINTR are retried), whole files written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/files/file_descriptor.h"

namespace lt {

bool ReadAt(int fd, void* out, std::size_t n, std::uint64_t offset);
bool WriteAt(int fd, const void* data, std::size_t n, std::uint64_t offset);
// Creates or truncates path (owner-only, it may hold patient data) and writes bytes.
bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace lt
