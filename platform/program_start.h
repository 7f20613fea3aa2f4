#pragma once
// Starting an outside program on a file, as the desktop opens a document with it: the
// program runs on its own, with the argument list given word for word (no shell sees
// it), and is not waited for.

#include <string>
#include <vector>

namespace lt {

// Whether the path names a regular file that this user may run.
bool IsRunnableProgram(const std::string& program);

// Starts program with arguments, detached from this process; false when it could not be
// started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace lt
