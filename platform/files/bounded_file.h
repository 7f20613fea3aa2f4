#pragma once
// Reading a whole file that comes from outside the program, bounded: only a regular file
// is read (a folder, a device such as /dev/zero, a pipe or a link to one is refused before
// any byte is read, and opening never waits on a pipe), and only up to the size its format
// can have, checked before anything is allocated for it. Files of the program folder that
// steer the program are read only when they pass the check of such files (open_file.h).

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/open_file.h"

namespace lt {

// Untrusted: a file that fails the check asked for beyond being a regular file.
enum class FileReadError { None, CannotOpen, NotRegularFile, Untrusted, TooLarge, ReadFailed };

struct FileReadResult {
  std::vector<std::uint8_t> bytes;
  FileReadError error = FileReadError::None;
  // NotRegularFile and Untrusted: why, in words following the file's name ("belongs to another
  // user (bob)"); CannotOpen: the system's reason.
  std::string why;
  int systemError = 0;  // CannotOpen: the system's reason as a number
  bool ok() const { return error == FileReadError::None; }
  // Nothing at the name: no refusal, just no file.
  bool missing() const { return error == FileReadError::CannotOpen && systemError == ENOENT; }
};

// The bytes of the regular file at path, at most maxBytes of them; a larger file is refused whole.
FileReadResult ReadBoundedFile(const std::string& path, std::size_t maxBytes, FileCheck check = FileCheck::Regular);
// The first bytes of the regular file at path, at most maxBytes of them; the rest of a
// larger file is not read.
FileReadResult ReadFileHead(const std::string& path, std::size_t maxBytes, FileCheck check = FileCheck::Regular);
// The bytes of the file open as fd, as ReadBoundedFile reads them.
FileReadResult ReadOpenFile(int fd, std::size_t maxBytes);
// Hands all size bytes to the open descriptor fd, again after an interruption; false when
// the system takes no more. Safe in a signal handler.
bool WholeWrite(int fd, const void* bytes, std::size_t size);

// Why a file was refused, in words for the user (Untrusted: "The file is not trusted", the
// result's why says more).
std::string FileReadErrorText(FileReadError error);

}  // namespace lt
