#pragma once
// A folder of the program's own for one piece of work, in the system's folder for temporary
// files, that only this user may enter: the data-file library's working files, the copy of the
// settings that Qt's settings class works on. That folder may be one others can write without
// the sticky bit, where another user can rename the folder made and put a link in its place at
// any moment. So the folder is used only through the descriptor of the folder made: what it
// holds is made, opened and removed relative to that descriptor, its name is never walked
// again, and the folder itself goes by its name, once emptied, only while the name still holds
// it. It is locked while it lives (run_lock.h), so the start-up clean-up removes only the
// folders of runs that ended.

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"

namespace lt {

class PrivateFolder {
public:
  // Named prefix and six random letters or digits. When none could be made, failure() says why
  // and nothing is left in the temporary folder.
  explicit PrivateFolder(std::string_view prefix);
  // Removes what the folder holds, then the folder.
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool ok() const { return fd_.get() >= 0; }
  // Why none was made, in words ("no private folder could be made in /tmp: Too many open
  // files"); empty when one was.
  const std::string& failure() const { return failure_; }
  // The folder made, open; what it holds is reached relative to it.
  int fd() const { return fd_.get(); }
  // Where it was made: for messages and tests, never used to reach it.
  const std::string& path() const { return path_; }
  // A name in it as a path, for code that takes only paths (Qt's settings class): through the
  // system's view of this process's descriptors (/proc/self/fd), which leads to the folder made
  // wherever it has been moved, never through the temporary folder by name.
  std::string PathThroughDescriptor(const std::string& name) const;

private:
  Fd base_;  // the temporary folder it was made in
  std::string name_;
  std::string path_;
  Fd fd_;
  std::string failure_;
};

// The system's folder for temporary files ($TMPDIR, $TMP, $TEMP or $TEMPDIR, the first set, or
// /tmp), or "" when it has none; then why names the folder tried and says why, when given.
std::string TemporaryFolder(std::string* why = nullptr);

// Removes the folders named prefix and six letters or digits that runs which ended left in the
// system's folder for temporary files: this user's, private, holding only regular files whose
// names holds() takes. The number removed.
int RemoveEndedPrivateFolders(std::string_view prefix, const std::function<bool(const std::string& name)>& holds);

}  // namespace lt
