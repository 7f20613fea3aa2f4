#pragma once
// Who holds a lock (flock) on a file, for the message of a wait that gave up: the system's list
// of the locks it holds (/proc/locks) names the process that took each, by the file's device
// and number. That process may have ended since, its lock kept by a child it handed the file
// to, and its number may be another process's by now: it is named only while it lives and, where
// its descriptors can be seen, keeps the file open.

#include <sys/stat.h>

#include <string>

namespace lt {

// The process that holds a flock on the file whose status is st, as far as the system tells;
// 0 when the list names none (no /proc, a process this one cannot see) or the one it names
// holds the file no more.
pid_t FlockHolderProcess(const struct stat& st);
// "process 4242 (lumatrack) of user bob": the process pid in words (its name as it chose it;
// lines that carry it escape its control bytes).
std::string ProcessText(pid_t pid);

// The holder of the file (device and number) in the text of such a list; 0 when it names none.
// A waiting lock ("->") holds nothing.
pid_t FlockHolderIn(const std::string& locks, dev_t device, ino_t number);

}  // namespace lt
