#pragma once
// The one way the program replaces a file: the new contents go to a temporary beside the
// target, which is flushed to disk and then renamed over the target, so whatever happens
// (a full disk, a crash, a kill) the target holds its old contents or its new ones, never
// a mixture or nothing.
//
// The target is found by the one walk of names (resolved_path.h), which refuses a symbolic
// link of another user's anywhere on the way; the temporary is made, and renamed over the
// target, in the folder that walk holds, so no name is looked up again. The temporary is
// created exclusively, readable by the user alone, under a name no one can guess (another is
// tried when one is taken, so no leftover or planted name blocks a save); it is locked while
// it lives, so the start-up clean-up removes only those of runs that ended. Just before the
// rename it receives the mode (and, where the user may give it, the group) of the file it
// replaces when that file is the user's own, read from that file's descriptor (a new file, or
// one of another user's: the usual mode under the user's umask); the new file is the user's
// own. A file of the program's own (TargetLink::Replace) gives no write to group or others
// whatever the old mode or the umask: in a group program folder, under a umask of 002, the
// group could otherwise write what steers the program, and the next start would refuse it.
// Other names (hard links) of the file replaced keep its old contents. A target that is
// no regular file is never replaced. Each failure says which step failed and the system's
// reason.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"
#include "platform/files/resolved_path.h"

namespace lt {

// Temporaries begin with this; no other file of the program does.
inline constexpr std::string_view kTemporaryPrefix = ".lt-save-";

class FileReplacement {
public:
  // Creates the temporary in the folder of the file to replace; nothing is created when that
  // exists and is no regular file (a folder, a device, a pipe: refused at once, nothing
  // waits), or when a link of another user's stands on the way.
  explicit FileReplacement(const std::string& target, TargetLink link = TargetLink::Replace);
  // A temporary not committed is removed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False when the temporary could not be made; notRegular() says whether the target was why.
  bool ok() const { return fd_.get() >= 0; }
  bool notRegular() const { return notRegular_; }
  // Why the replacement failed, in words for the user: the step and the system's reason
  // ("Could not replace <file>: Operation not permitted"), or the refusal of the target
  // ("<file>: The chosen name is not a regular file", "<link>: The name is a symbolic link
  // owned by another user (bob)"). Empty while nothing failed.
  const std::string& failure() const { return failure_; }
  // The file replaced as the walk reached it (where the links of a file the user chose lead).
  const std::string& target() const { return target_; }
  // The temporary, open for writing.
  int fd() const { return fd_.get(); }
  // A stdio stream on the temporary for writers that print, flushed and checked by Commit;
  // nullptr when the temporary could not be made or no stream could be had for it.
  std::FILE* stream();
  // Appends bytes to the temporary; false (and the replacement fails) when not all went.
  bool Write(const void* bytes, std::size_t size);
  bool Write(std::string_view text) { return Write(text.data(), text.size()); }
  // Marks the replacement failed at step (said for the user with target() in it: "Could not
  // write <file>") for the system's reason error, for writers that write fd() themselves.
  void Fail(const std::string& step, int error);
  // Flushes the temporary to disk and renames it over the target. False when anything
  // failed since the temporary was made: the target is then as it was.
  bool Commit();
  // Hands over the new file, open for writing, once committed (for a file written on after
  // it took its name: the log); closed otherwise.
  Fd TakeCommittedFile();

private:
  void Discard();

  ResolvedPath resolved_;
  TargetLink link_;
  std::string target_;
  std::string temp_;  // its name in the folder resolved
  Fd fd_;
  std::FILE* stream_ = nullptr;
  bool failed_ = false;
  bool committed_ = false;
  bool notRegular_ = false;
  std::string failure_;
};

// Replaces the file at path, by default one of the program's own (a link there is replaced, not
// followed), with bytes; false when the file keeps its old contents, and then failure (when
// given) says why.
bool ReplaceFile(const std::string& path, const void* bytes, std::size_t size, std::string* failure = nullptr,
                 TargetLink link = TargetLink::Replace);
inline bool ReplaceFile(const std::string& path, std::string_view text, std::string* failure = nullptr,
                        TargetLink link = TargetLink::Replace) {
  return ReplaceFile(path, text.data(), text.size(), failure, link);
}

// Replaces the file at path, one the user chose (a link of the user's is followed), with a
// copy of source, a file of the program's own: only this user's regular file is copied (a link
// is not followed, and nothing waits on a pipe). False when path keeps its old contents, and
// then failure (when given) says why.
bool ReplaceFileWithCopy(const std::string& path, const std::string& source, std::string* failure = nullptr);

// What a name to save to stands for, seen without opening it (so nothing waits and no read
// permission is needed): nothing, a file to replace (a link of this user's at the name counts
// as what it leads to; one that leads nowhere as a file; links to folders on the way take no
// name), or something no save may replace or follow.
enum class SaveTarget { None, File, Refused };
// Refused: refusal (when given) says why, naming what was refused.
SaveTarget SaveTargetAt(const std::string& path, std::string* refusal = nullptr);

// A new temporary in the folder open as folder, as the writer makes one: created exclusively,
// readable by the user alone, under a name no one can guess, and locked while it is open (so no
// clean-up takes it). None when it cannot be made, and then error says why.
struct Temporary {
  Fd fd;  // open for writing
  std::string name;
  int error = 0;
};
Temporary MakeTemporary(int folder);

// Removes the temporaries that runs which ended left in folder; the number removed.
int RemoveEndedTemporaries(const std::string& folder);

// The random part of temporary names. Tests set a source that repeats, to show that a name
// taken is stepped over; nullptr restores the system's randomness. Returns the source before.
using TemporaryNameSource = std::string (*)();
TemporaryNameSource SetTemporaryNameSource(TemporaryNameSource source);

}  // namespace lt
