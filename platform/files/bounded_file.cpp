#include "platform/files/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/file_descriptor.h"

namespace lt {

namespace {

FileReadResult Refused(FileReadError error) {
  FileReadResult result;
  result.error = error;
  return result;
}

enum class Larger { Refuse, Cut };

FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, Larger larger) {
  FileReadError error = FileReadError::None;
  const Fd file(OpenRegularFile(path, error));
  if (file.get() < 0) return Refused(error);
  struct stat st;
  if (::fstat(file.get(), &st) != 0 || st.st_size < 0) return Refused(FileReadError::ReadFailed);
  const auto size = static_cast<std::uint64_t>(st.st_size);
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
      result.bytes.resize(std::min(maxBytes, used + std::max<std::size_t>(used, 4096)));
    }
    const ssize_t got = ::read(file.get(), result.bytes.data() + used, result.bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refused(FileReadError::ReadFailed);
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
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

int OpenRegularFile(const std::string& path, FileReadError& error) {
  // Non-blocking, so that opening a pipe does not wait for a writer; a regular file reads
  // the same either way.
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat st;
  if (file.get() < 0) {
    error = FileReadError::CannotOpen;
  } else if (::fstat(file.get(), &st) != 0) {
    error = FileReadError::ReadFailed;
  } else if (!S_ISREG(st.st_mode)) {
    error = FileReadError::NotRegularFile;
  } else {
    error = FileReadError::None;
    return file.release();
  }
  return -1;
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
    if (done <= 0) return false;
    p += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace lt
