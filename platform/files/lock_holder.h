#pragma once
// Who holds a lock (flock) on a file, for the message of a wait that gave up: the system's list
// of the locks it holds (/proc/locks) names the process that took each, by the file's device
// and number.

#include <sys/stat.h>

#include <string>

namespace lt {

// "process 4242 (lumatrack) of user bob" for the process that holds a flock on the file whose
// status is st; empty when the list names none (no /proc, or a process this one cannot see).
std::string FlockHolder(const struct stat& st);

// The holder of the file (device and number) in the text of such a list; 0 when it names none.
// A waiting lock ("->") holds nothing.
pid_t FlockHolderIn(const std::string& locks, dev_t device, ino_t number);

}  // namespace lt
