/*
 * Reads a file whole or only its first bytes, up to a byte limit, after OpenFile's checks, and
 * reports failures as FileReadError values with the system's text where one exists.
 * ReadRegularFile maps OpenFile's refusals; ReadFrom sizes its buffer from fstat, grows it while
 * the file gives more, and refuses or cuts a file past the limit. WholeWrite repeats write until
 * every byte is out.
 */
#include "platform/files/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/files/file_descriptor.h"
#include "platform/files/open_file.h"

namespace lt {

namespace {

FileReadResult Refused(FileReadError error) {
  FileReadResult result;
  result.error = error;
  return result;
}

enum class Larger { Refuse, Cut };

FileReadResult ReadFrom(int file, std::size_t maxBytes, Larger larger) {
  struct stat st;
  // A negative size is refused before the cast to unsigned.
  if (::fstat(file, &st) != 0 || st.st_size < 0) return Refused(FileReadError::ReadFailed);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // Refusing on the stat size spares reading a file known to be too large; the loop checks again,
  // since the file can grow.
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
        const ssize_t more = ::read(file, &extra, 1);
        if (more < 0 && errno == EINTR) continue;
        if (more < 0) return Refused(FileReadError::ReadFailed);
        if (more > 0) return Refused(FileReadError::TooLarge);
        break;
      }
      // Grows by doubling, by at least 4096, never past maxBytes: from 0 with maxBytes 10000 it
      // goes 4096, 8192, 10000.
      result.bytes.resize(std::min(maxBytes, used + std::max<std::size_t>(used, 4096)));
    }
    const ssize_t got = ::read(file, result.bytes.data() + used, result.bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refused(FileReadError::ReadFailed);
    // Zero bytes read means end of file.
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  // Fewer bytes than the stat size remain when the file shrank while being read.
  result.bytes.resize(used);
  return result;
}

FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, Larger larger, FileCheck check) {
  const OpenedFile file = OpenFile(path, O_RDONLY, check);
  // CannotOpen carries errno's text and code; NotRegular and Untrusted fall through to one refusal
  // that carries OpenFile's why.
  switch (file.refusal) {
    case FileRefusal::None: return ReadFrom(file.fd.get(), maxBytes, larger);
    case FileRefusal::CannotOpen: {
      FileReadResult result = Refused(FileReadError::CannotOpen);
      result.why = std::system_category().message(file.error);
      result.systemError = file.error;
      return result;
    }
    case FileRefusal::NotRegular:
    case FileRefusal::Untrusted: break;
  }
  FileReadResult result =
      Refused(file.refusal == FileRefusal::NotRegular ? FileReadError::NotRegularFile : FileReadError::Untrusted);
  result.why = file.why;
  return result;
}

}  // namespace

FileReadResult ReadBoundedFile(const std::string& path, std::size_t maxBytes, FileCheck check) {
  return ReadRegularFile(path, maxBytes, Larger::Refuse, check);
}

FileReadResult ReadFileHead(const std::string& path, std::size_t maxBytes, FileCheck check) {
  return ReadRegularFile(path, maxBytes, Larger::Cut, check);
}

// The caller keeps the descriptor; reading starts at its current offset.
FileReadResult ReadOpenFile(int fd, std::size_t maxBytes) { return ReadFrom(fd, maxBytes, Larger::Refuse); }

std::string FileReadErrorText(FileReadError error) {
  switch (error) {
    case FileReadError::None: return {};
    case FileReadError::CannotOpen: return "Unable to open file";
    case FileReadError::NotRegularFile: return "The chosen name is not a regular file";
    case FileReadError::Untrusted: return "The file is not trusted";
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
    // A write of 0 bytes counts as failure, so the loop cannot spin without progress.
    if (done <= 0) return false;
    p += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace lt
