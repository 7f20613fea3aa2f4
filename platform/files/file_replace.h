#pragma once
// The one way the program replaces a file: the new contents go to a temporary beside the
// target, which is flushed to disk and then renamed over the target, so whatever happens
// (a full disk, a crash, a kill) the target holds its old contents or its new ones, never
// a mixture or nothing.
//
// The temporary is created exclusively, readable by the user alone, under a name no one can
// guess (another is tried when one is taken, so no leftover or planted name blocks a save);
// it is locked while it lives, so the start-up clean-up removes only those of runs that
// ended. It receives the mode of the file it replaces (a new file: the usual mode under the
// user's umask) just before the rename. A target that is no regular file is never replaced,
// and nothing is written through a symbolic link of another user's: it could lead to any
// file this user may write. Each failure says which step failed and the system's reason.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"

namespace lt {

// Temporaries begin with this; no other file of the program does.
inline constexpr std::string_view kTemporaryPrefix = ".lt-save-";

// What a replacement does with a target that is a symbolic link of this user's own (one of
// another user's is refused before anything is written, and so is a chain holding one).
enum class TargetLink {
  // The link itself is replaced by the new file; what it led to stays. For the program's own
  // files, which it never means to write through a link.
  Replace,
  // The file it leads to is replaced, in that file's folder, and the link stays, as editors
  // save. For files the user chose.
  Follow,
};

class FileReplacement {
public:
  // Creates the temporary in the folder of the file to replace; nothing is created when that
  // exists and is no regular file (a folder, a device, a pipe: refused at once, nothing
  // waits), or when the target is a link of another user's.
  explicit FileReplacement(std::string target, TargetLink link = TargetLink::Replace);
  // A temporary not committed is removed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False when the temporary could not be made; notRegular() says whether the target was why.
  bool ok() const { return fd_.get() >= 0; }
  bool notRegular() const { return notRegular_; }
  // Why the replacement failed, in words for the user: the step and the system's reason
  // ("Could not replace <file>: Operation not permitted"), or the refusal of the target
  // ("<file>: The chosen name is not a regular file"). Empty while nothing failed.
  const std::string& failure() const { return failure_; }
  // The temporary, open for writing.
  int fd() const { return fd_.get(); }
  // A stdio stream on the temporary for writers that print, flushed and checked by Commit;
  // nullptr when the temporary could not be made or no stream could be had for it.
  std::FILE* stream();
  // Appends bytes to the temporary; false (and the replacement fails) when not all went.
  bool Write(const void* bytes, std::size_t size);
  bool Write(std::string_view text) { return Write(text.data(), text.size()); }
  // Flushes the temporary to disk and renames it over the target. False when anything
  // failed since the temporary was made: the target is then as it was.
  bool Commit();

private:
  // Marks the replacement failed; the first failure is kept, with the system's reason for
  // error (none for 0).
  void Fail(const std::string& what, int error);
  void Discard();

  std::string target_;
  std::string temp_;
  Fd fd_;
  std::FILE* stream_ = nullptr;
  bool failed_ = false;
  bool notRegular_ = false;
  std::string failure_;
};

// Replaces the file at path, one of the program's own (a link there is replaced, not followed),
// with bytes; false when the file keeps its old contents, and then failure (when given) says why.
bool ReplaceFile(const std::string& path, const void* bytes, std::size_t size, std::string* failure = nullptr);
inline bool ReplaceFile(const std::string& path, std::string_view text, std::string* failure = nullptr) {
  return ReplaceFile(path, text.data(), text.size(), failure);
}

// Replaces the file at path, one the user chose (a link of the user's is followed), with a
// copy of source, a file of the program's own: only this user's regular file is copied (a link
// is not followed, and nothing waits on a pipe). False when path keeps its old contents.
bool ReplaceFileWithCopy(const std::string& path, const std::string& source);

// What a name to save to stands for, seen by its name alone (nothing is opened, so nothing
// waits and no read permission is needed): nothing, a file to replace (a link of this user's
// counts as what it leads to; one that leads nowhere as a file), something no save may
// replace, or a link of another user's, which no save follows.
enum class SaveTarget { None, File, NotRegular, OthersLink };
SaveTarget SaveTargetAt(const std::string& path);
// Why a save refuses a target of that kind, in words for the user.
std::string SaveRefusalText(SaveTarget target);

// Removes the temporaries that runs which ended left in folder; the number removed.
int RemoveEndedTemporaries(const std::string& folder);

// The random part of temporary names. Tests set a source that repeats, to show that a name
// taken is stepped over; nullptr restores the system's randomness. Returns the source before.
using TemporaryNameSource = std::string (*)();
TemporaryNameSource SetTemporaryNameSource(TemporaryNameSource source);

}  // namespace lt
