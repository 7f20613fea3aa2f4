#pragma once
// The lock under which a settings file of the program folder is changed. A change reads the
// file, changes its text and puts the new file in place: two runs of the program doing so at
// once would each put back a file without the other's change. The lock is a file of this
// user's beside the settings file, open to this user alone (so no other user can take it and
// hold this user's changes up), made and opened relative to the folder that the one walk of
// names found (a link at its name, or one of another user's on the way, is never followed),
// and locked whole for as long as the object lives. Runs of this user's wait for each other,
// each holding it only while it changes the file; a lock not free within kSettingsLockWaitMs
// is not taken, so a run that holds it for good (a stopped one) never holds up the windows of
// this one for longer, and while the same holder keeps it later changes wait no more than
// kSettingsLockRewaitMs, as long as another run's ordinary change takes. The lock's name takes
// only a lock of the program's own: a second name (hard link) of another file, and a lock file
// that others could open (one opened then stays open to them whatever its mode becomes, and
// through it they could hold the lock for good), are replaced by a new one, neither re-moded.
// A run replaces what the name holds only while it holds it, so two runs never hold the lock at
// once. A file that holds data is none of the program's locks, which are empty: it is left as it
// is, and the change is not made.

#include <string>

#include "platform/files/file_descriptor.h"

namespace lt {

// A change takes milliseconds: a lock taken this long is not given up.
inline constexpr unsigned kSettingsLockWaitMs = 5000;
// Another run's change takes the lock anew for a fraction of this: a hold waited for in vain is
// waited for this long again, so that such a change is waited for, but a lasting hold costs
// each later change only this.
inline constexpr unsigned kSettingsLockRewaitMs = 500;

class SettingsLock {
public:
  // Locks the lock file of the settings file at path (its name with ".lock" after it), waiting
  // for it through the clock (clock.h) for kSettingsLockWaitMs at most.
  explicit SettingsLock(const std::string& path);

  bool held() const { return fd_.get() >= 0; }
  // Why it is not held, beginning with the lock file's name; empty while it is.
  const std::string& failure() const { return failure_; }

private:
  std::string failure_;
  Fd fd_;
};

}  // namespace lt
