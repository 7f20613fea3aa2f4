#pragma once
// A text log: one file in the program directory, a level threshold and a start time; one
// time-stamped line per message. The file stays open from Open on and every line is handed
// to the system as it is logged (in a burst: before the program could lose it), so the log
// is complete on disk and survives a crash of the program. Failures never reach the user:
// a file that cannot be written makes the call do nothing.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace lt {

class TLogger {
public:
  TLogger() = default;
  ~TLogger();
  TLogger(TLogger&& other) noexcept;
  TLogger& operator=(TLogger&& other) noexcept;
  TLogger(const TLogger&) = delete;
  TLogger& operator=(const TLogger&) = delete;

  // Sets the level, makes the program directory current, creates name + ".TXT" anew there
  // with its "Log Start:" line, and starts the stamps at 0000.000. An old log of this user's
  // goes by its name (a second name of another file of the user's is removed, and that file
  // keeps every byte); a name that is a link (or no regular file), a file of another user's,
  // or a second name put there after the removal gets no log and stays as it is, and one line
  // on standard error says so.
  void Open(const std::string& name, int level);
  // Makes the program directory current (in a burst: the burst did); appends the line when
  // level <= the threshold. Control bytes of text are shown escaped (control_bytes.h), but
  // for a line feed at its end, which gives the log an empty line.
  void Log(std::string_view text, int level);
  // "%04i.%03i   ": seconds and milliseconds since Open.
  std::string TimeStamp();
  // Sets the threshold and logs "Debug Level Changed to: %i" at level 1.
  void SetLevel(int level);
  int Level() const { return level_; }
  // Appends the "Log End:" line.
  void Close();

  // A burst: one loop that logs a line for every minute of a recording. From BeginBurst to
  // EndBurst lines collect in a buffer that is handed to the system every 1 MiB, at
  // EndBurst, and by the handler of a fatal signal (a crash, an abort, a kill request)
  // before the program dies; the program directory is made current once, when the burst
  // begins.
  void BeginBurst();
  void EndBurst();

  // Full path of the file; empty before Open.
  const std::string& FilePath() const { return path_; }

  // For the fatal-signal handler: hands the burst's lines to the system.
  void WritePendingLines();

private:
  void Append(std::string_view line);
  // One line made of the pieces, written whole.
  void AppendLine(std::initializer_list<std::string_view> pieces);
  void CloseFile();
  std::string DateTimeLine(const char* prefix);
  // The head of a line: stamp, level and, up to kMaxHeadBlanks, the level's blanks.
  void MakeHead(std::uint64_t elapsed, int level);

  static constexpr int kMaxHeadBlanks = 10;

  std::uint64_t startMs_ = 0;
  std::string path_;
  int level_ = 0;
  int fd_ = -1;
  // The head of the line logged last, for the lines of the same millisecond and level.
  char head_[64];
  std::size_t headSize_ = 0;
  std::uint64_t headMs_ = 0;
  int headLevel_ = 0;
  // The burst's lines not yet written; read by the fatal-signal handler.
  bool burst_ = false;
  std::unique_ptr<char[]> pending_;
  volatile std::size_t pendingBytes_ = 0;
};

// Holds a burst of a logger for the lifetime of the object.
class LogBurst {
public:
  explicit LogBurst(TLogger& logger) : logger_(logger) { logger_.BeginBurst(); }
  ~LogBurst() { logger_.EndBurst(); }
  LogBurst(const LogBurst&) = delete;
  LogBurst& operator=(const LogBurst&) = delete;

private:
  TLogger& logger_;
};

// The program's log, "DebugLog.TXT": opened at start-up at level 2, closed at shutdown.
extern TLogger DebugLog;

}  // namespace lt
