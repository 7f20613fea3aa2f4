#pragma once
// Writing a file the user asked for, through the one way files are replaced (so the file
// there before is whole until the new one is; a link of the user's is followed and stays),
// with the boxes that say when it was not written: "Could not Open File" when nothing could
// be begun there, with why on a line of its own (a name that is no regular file, a link of
// another user's, a folder that cannot be written, with the system's reason), and the step
// that failed with the system's reason ("Could not write <file>: No space left on device")
// when it could not be written whole.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/resolved_path.h"

namespace lt {

// Lets write print the file; true when it was written whole. A file of the program's own
// (TargetLink::Replace) has a link at its name replaced, not followed.
bool WriteUserFile(const std::string& path, const std::function<void(std::FILE*)>& write,
                   TargetLink link = TargetLink::Follow);
bool WriteUserFile(const std::string& path, std::string_view text, TargetLink link = TargetLink::Follow);

// The boxes, for writers of files that are appended to: nothing could be begun (why: the
// name and the reason), or not all was written (failure: the step and the system's reason).
// Each is logged too.
void SayNotOpened(const std::string& why);
void SayNotWritten(const std::string& failure);

}  // namespace lt
