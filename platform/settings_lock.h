#pragma once
// The lock under which a settings file of the program folder is changed. A change reads the
// file, changes its text and puts the new file in place: two runs of the program doing so at
// once would each put back a file without the other's change. The lock is a file of this
// user's beside the settings file, open to this user alone (so no other user can take it and
// hold this user's changes up), made and opened relative to the folder that the one walk of
// names found (a link at its name, or one of another user's on the way, is never followed),
// and locked whole for as long as the object lives. Runs of this user's wait for each other;
// each holds it only while it changes the file.

#include <string>

#include "platform/files/file_descriptor.h"

namespace lt {

class SettingsLock {
public:
  // Locks the lock file of the settings file at path (its name with ".lock" after it).
  explicit SettingsLock(const std::string& path);

  bool held() const { return fd_.get() >= 0; }
  // Why it is not held, beginning with the lock file's name; empty while it is.
  const std::string& failure() const { return failure_; }

private:
  Fd fd_;
  std::string failure_;
};

}  // namespace lt
