#pragma once
// The one way the program finds what a name stands for when it writes a file, or reads a file
// of the program folder: the name is walked one part at a time from a folder's descriptor,
// never handed to the system whole. Each part is opened without following it; a symbolic link
// is judged by its owner on the descriptor that is then read, so it cannot be swapped between
// the look and the read, and a link of another user (the superuser's excepted) is refused
// wherever it stands, as the name itself or as a folder on the way: it could lead to any file
// or folder this user may write. Automount points on the way are mounted, as the system's
// own walk of a name mounts them. The walk ends holding the folder of the last name and what
// that name holds, so that writers make, replace and judge files relative to them and never
// look a name up again.

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/files/file_descriptor.h"

namespace lt {

// Links followed from one name at most, as the system follows them in one path.
inline constexpr int kMaxLinksFollowed = 40;

// What a walk does with a symbolic link of this user's (or the superuser's) as the last name;
// links on the way are followed either way.
enum class TargetLink {
  // The name holds the link itself, which a writer replaces by the new file; what it led to
  // stays. For the program's own files, which it never means to write through a link, and
  // which no other user may write (file_replace.h).
  Replace,
  // The name holds what the link leads to, which a writer replaces in that file's folder; the
  // link stays, as editors save. For files the user chose.
  Follow,
};

enum class PathRefusal {
  None,
  // The name holds something no writer replaces and no reader reads: a folder, a device, a pipe.
  NotRegular,
  // A symbolic link of another user's stands on the way.
  OthersLink,
  // The links on the way lead back to one of themselves, or through more than kMaxLinksFollowed.
  LinkLoop,
  TooManyLinks,
  // A part of the way cannot be opened or read (a missing folder, no permission), or the name is
  // longer than the system takes whole (PATH_MAX with its end): error says why.
  Unreachable,
};

struct ResolvedPath {
  std::string given;      // the name as given
  Fd folder;              // the folder that holds the last name (opened for reference only)
  std::string name;       // the last name, in that folder
  std::string path;       // the last name as reached: the name given, or where its links lead
  bool linkAtName = false;  // the last name given is a link, followed (TargetLink::Follow)
  Fd entry;               // what the last name holds, opened for reference without following it;
                          // none when nothing is there
  struct stat status {};  // of entry
  PathRefusal refusal = PathRefusal::None;
  std::string refused;    // OthersLink: that link, as reached
  uid_t linkOwner = 0;    // OthersLink: its owner
  int error = 0;          // Unreachable: the system's reason

  bool ok() const { return refusal == PathRefusal::None; }
  bool exists() const { return entry.get() >= 0; }
  // Why the walk was refused, in words for the user, beginning with the name concerned
  // ("<link>: The name is a symbolic link owned by another user (bob)"); empty when it was not.
  std::string RefusalText() const;
};

ResolvedPath ResolvePath(const std::string& path, TargetLink link);

// The name of the user with that id, or the id as a number when it has none.
std::string UserName(uid_t uid);

// How the walk opens each part of the way: the system's open_tree by default. Tests set a call
// that is missing (ENOSYS), to walk as systems without it do, or one that counts its calls;
// nullptr restores the system's. Returns the call set before.
using OpenTreeCall = int (*)(int folder, const char* name, unsigned flags);
OpenTreeCall SetOpenTreeCall(OpenTreeCall call);

// Where a test makes a race happen every time: a step of its own that runs in the window named,
// and may change names on the way meanwhile. The program itself sets none.
enum class RaceWindow {
  LinkJudged,    // a link's owner was judged; the link is read next
  BeforeOpen,    // the walk ended, or a private folder was made; what its name holds is opened next
  BeforeRemove,  // what a name holds was judged; it is removed next
  BeforeRename,  // a new file is written whole; it takes the name next
  FolderMade,    // a private folder was made and is held; it is used next
};
using RaceStep = std::function<void(RaceWindow window, const std::string& name)>;
// Sets the step; returns the one set before.
RaceStep SetRaceStep(RaceStep step);
void RunRaceStep(RaceWindow window, const std::string& name);

}  // namespace lt
