#pragma once
// A text log: one file in the program directory, a level threshold and a start time; one
// time-stamped line per message. The file is opened and closed around every line, so the
// log is complete on disk after each call and survives a crash. Failures never reach the
// user: a file that cannot be written makes the call do nothing.

#include <cstdint>
#include <string>

namespace lt {

class TLogger {
public:
  // Sets the level, makes the program directory current, creates name + ".TXT" anew there
  // with its "Log Start:" line, and starts the stamps at 0000.000.
  void Open(const std::string& name, int level);
  // Makes the program directory current; appends the line when level <= the threshold.
  void Log(const std::string& text, int level);
  // "%04i.%03i   ": seconds and milliseconds since Open.
  std::string TimeStamp();
  // Sets the threshold and logs "Debug Level Changed to: %i" at level 1.
  void SetLevel(int level);
  int Level() const { return level_; }
  // Appends the "Log End:" line.
  void Close();

  // Full path of the file; empty before Open.
  const std::string& FilePath() const { return path_; }

private:
  void Append(const std::string& line);
  std::string DateTimeLine(const char* prefix);

  std::uint64_t startMs_ = 0;
  std::string path_;
  int level_ = 0;
};

// The program's log, "DebugLog.TXT": opened at start-up at level 2, closed at shutdown.
extern TLogger DebugLog;

}  // namespace lt
