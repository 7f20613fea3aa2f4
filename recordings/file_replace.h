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
// user's umask) just before the rename. A target that is no regular file is never replaced.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "recordings/file_descriptor.h"

namespace lt {

// Temporaries begin with this; no other file of the program does.
inline constexpr std::string_view kTemporaryPrefix = ".lt-save-";

class FileReplacement {
public:
  // Creates the temporary in the target's folder; nothing is created when the target exists
  // and is no regular file (a folder, a device, a pipe: refused at once, nothing waits).
  explicit FileReplacement(std::string target);
  // A temporary not committed is removed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False when the temporary could not be made; notRegular() says whether the target was why.
  bool ok() const { return fd_.get() >= 0; }
  bool notRegular() const { return notRegular_; }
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
  void Discard();

  std::string target_;
  std::string temp_;
  Fd fd_;
  std::FILE* stream_ = nullptr;
  bool failed_ = false;
  bool notRegular_ = false;
};

// Replaces the file at path with bytes; false when the file keeps its old contents.
bool ReplaceFile(const std::string& path, const void* bytes, std::size_t size);
inline bool ReplaceFile(const std::string& path, std::string_view text) {
  return ReplaceFile(path, text.data(), text.size());
}

// Replaces the file at path with a copy of the regular file at source (one that is no
// regular file is refused, and never waited on); false when path keeps its old contents.
bool ReplaceFileWithCopy(const std::string& path, const std::string& source);

// What a name to save to stands for, seen by its name alone (nothing is opened, so nothing
// waits and no read permission is needed): nothing, a file to replace (a link counts as what
// it leads to; one that leads nowhere as a file), or something no save may replace.
enum class SaveTarget { None, File, NotRegular };
SaveTarget SaveTargetAt(const std::string& path);

// Removes the temporaries that runs which ended left in folder; the number removed.
int RemoveEndedTemporaries(const std::string& folder);

// The random part of temporary names. Tests set a source that repeats, to show that a name
// taken is stepped over; nullptr restores the system's randomness. Returns the source before.
using TemporaryNameSource = std::string (*)();
TemporaryNameSource SetTemporaryNameSource(TemporaryNameSource source);

}  // namespace lt
