#pragma once
// Opening a file by its name, the one way: only a regular file is opened (a folder, a device or
// a pipe is refused, and nothing waits on a pipe), and it is judged on the descriptor opened,
// not by its name, which could change between a look and the open. How far the file must be
// trusted is the caller's choice: a file the user chose is any regular file; the program's own
// files, in a folder others may be able to put names in (the program folder can be shared), are
// reached through the one walk of names, which refuses links of other users on the way.

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/files/file_descriptor.h"

namespace lt {

// The write bits of group and others, which no file the program makes for itself has.
inline constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

enum class FileCheck {
  // Any regular file, reached as the system reaches it: a file the user chose.
  Regular,
  // A regular file of this user's at a name that is no symbolic link, reached through no link
  // of another user: the program's own working files (the log, "temp.pvt"). One opened to be
  // written must have no other name (hard link), which could be a file of the user's that
  // another member of a group folder linked there.
  Own,
  // A file of the program folder that steers the program: a regular file of this user's that
  // no other user may write (other_writers.h: not by the mode, nor through its access control
  // list), reached through no link of another user; links of this user's are followed. One
  // that fails the check is named on standard error and in the log with the reason
  // (unused_program_files.h).
  Steering,
  // A file of secrets (passwords): as Steering, but no other user may have any access to it
  // at all (mode 0600 or 0400); the caller says why one is refused.
  Private,
};

enum class FileRefusal { None, CannotOpen, NotRegular, Untrusted };

struct OpenedFile {
  Fd fd;
  FileRefusal refusal = FileRefusal::None;
  int error = 0;    // CannotOpen: the system's reason (ENOENT: no such file)
  std::string why;  // NotRegular and Untrusted: why, in words following the file's name
  bool ok() const { return fd.get() >= 0; }
  // Nothing at the name: no refusal, just no file.
  bool missing() const { return refusal == FileRefusal::CannotOpen && error == ENOENT; }
};

// The file at path opened with flags (close-on-exec and the guards above added; with O_CREAT
// a file of check Own is made where nothing is, with mode 0644 under the umask: no other user
// may write the program's own files, whatever the umask).
OpenedFile OpenFile(const std::string& path, int flags, FileCheck check);

}  // namespace lt
