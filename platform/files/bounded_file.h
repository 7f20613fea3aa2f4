#pragma once
// Reading a whole file that comes from outside the program, bounded: only a regular file
// is read (a folder, a device such as /dev/zero, a pipe or a link to one is refused before
// any byte is read, and opening never waits on a pipe), and only up to the size its format
// can have, checked before anything is allocated for it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lt {

enum class FileReadError { None, CannotOpen, NotRegularFile, TooLarge, ReadFailed };

struct FileReadResult {
  std::vector<std::uint8_t> bytes;
  FileReadError error = FileReadError::None;
  bool ok() const { return error == FileReadError::None; }
};

// The bytes of the regular file at path, at most maxBytes of them; a larger file is refused whole.
FileReadResult ReadBoundedFile(const std::string& path, std::size_t maxBytes);
// The first bytes of the regular file at path, at most maxBytes of them; the rest of a
// larger file is not read.
FileReadResult ReadFileHead(const std::string& path, std::size_t maxBytes);

// The regular file at path open for reading (a descriptor to close), or -1 and why not;
// opening never waits on a pipe.
int OpenRegularFile(const std::string& path, FileReadError& error);
// Hands all size bytes to the open descriptor fd, again after an interruption; false when
// the system takes no more. Safe in a signal handler.
bool WholeWrite(int fd, const void* bytes, std::size_t size);

// Why a file was refused, in words for the user.
std::string FileReadErrorText(FileReadError error);

}  // namespace lt
