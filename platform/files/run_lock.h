#pragma once
// Telling the temporaries of a running program from those left by a run that ended: a run
// holds an exclusive lock (flock) on every temporary file and working folder it makes, for
// as long as it uses it. The system drops the lock with the process however it ends, so a
// leftover whose lock can be taken belongs to no running program, whatever its name says
// (process ids are reused, in containers from run to run).

#include <fcntl.h>

#include <string>

#include "platform/files/file_descriptor.h"

namespace lt {

enum class EntryKind { File, Folder };

// Locks the entry just created as name in folder (a descriptor, or AT_FDCWD), open as fd. False
// when a clean-up of another run took it first or removed it meanwhile: the caller then makes
// another.
bool HoldNewEntry(int fd, int folder, const std::string& name);

// Locks the folder just made, open as fd, wherever its name is now: another user may have
// renamed it already, in a folder others may write, and it is used through fd alone. False
// when a clean-up of another run took it first or removed it meanwhile: the caller then makes
// another.
bool HoldNewFolder(int fd);

// An entry of this user's, of the kind asked for, that no running program holds: locked
// (and so kept from any other clean-up) for the life of the object. A link is never
// followed.
class Leftover {
public:
  Leftover(const std::string& path, EntryKind kind) : Leftover(AT_FDCWD, path, kind) {}
  // The entry name in the folder open as folder.
  Leftover(int folder, const std::string& name, EntryKind kind);
  bool claimed() const { return fd_.get() >= 0; }
  int fd() const { return fd_.get(); }

private:
  Fd fd_;
};

}  // namespace lt
