#pragma once
// Saying that a file of the program folder is not used or not written, and why: one line on
// standard error at once, and in the log once there is one (lines said before it opened are
// handed to it then), each line once a run however often the file is read or written.

#include <functional>
#include <string>

namespace lt {

// "Lumatrack: <path> is not used: it <why>", path made whole from the current folder.
void SayFileNotUsed(const std::string& path, const std::string& why);
// Says line so.
void SayAboutFile(const std::string& line);
// The log that takes the lines from now on; the lines said before are handed to it now.
void SetFileNotesLog(std::function<void(const std::string& line)> log);

}  // namespace lt
