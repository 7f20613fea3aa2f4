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

namespace lt {

// Lets write print the file; true when it was written whole.
bool WriteUserFile(const std::string& path, const std::function<void(std::FILE*)>& write);
bool WriteUserFile(const std::string& path, std::string_view text);

}  // namespace lt
