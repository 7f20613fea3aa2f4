#pragma once
// The lines that say a file of the program folder is not used (or a setting is not written to
// one), and why: each on standard error at once, and in the log once there is one (lines said
// before it opened are handed to it then), each once a run however often the file is read, and
// every setting lost each time. The names and reasons in them come from outside (a process's
// name, a file's): their control bytes are shown escaped (control_bytes.h).

#include <functional>
#include <string>

namespace lt {

// "Lumatrack: <path> is not used: it <why>", path made whole from the current folder.
void SayFileNotUsed(const std::string& path, const std::string& why);
enum class Repeat {
  OnceARun,  // what a read found: said again, it would only repeat itself
  EachTime,  // a setting not saved: each one lost is news
};
// Says a line about such a file so.
void SayAboutProgramFile(const std::string& line, Repeat repeat = Repeat::OnceARun);
// The log that takes the lines from now on; the lines said before are handed to it now.
void SetUnusedProgramFilesLog(std::function<void(const std::string& line)> log);

}  // namespace lt
