#pragma once
// Opening one of the program's own files by its name in a folder others may be able to put
// names in (the program folder can be shared): only a regular file of this user's is opened.
// A symbolic link is not followed, nothing waits on a pipe, and the file is checked once it
// is open, not by its name, which could change between a check and the open.

#include <string>

namespace lt {

enum class OwnFileRefusal { None, CannotOpen, Link, NotRegular, OtherOwner };

// The file at path opened with flags (close-on-exec and the guards above added; a file made
// gets mode 0666 under the umask), or -1 and why not.
int OpenOwnFile(const std::string& path, int flags, OwnFileRefusal& refusal);

// Why a name was refused, in words following the name ("is a symbolic link", ...); empty for
// None and CannotOpen, which are no refusal.
std::string OwnFileRefusalText(OwnFileRefusal refusal);

}  // namespace lt
