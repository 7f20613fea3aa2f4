/*
 * Keeps one process-wide record behind a mutex of the lines about program files. Each line is
 * escaped and checked against those said before. It is then written to standard error and passed
 * to the log, or kept until SetUnusedProgramFilesLog hands it over.
 */
#include "platform/files/unused_program_files.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/control_bytes.h"
#include "platform/files/bounded_file.h"

namespace lt {

namespace {

struct Lines {
  std::mutex mutex;
  std::set<std::string> said;
  std::vector<std::string> waiting;  // for the log, until there is one
  std::function<void(const std::string&)> log;
};

Lines& lines() {
  static Lines n;
  return n;
}

}  // namespace

void SayFileNotUsed(const std::string& path, const std::string& why) {
  std::error_code error;
  // When the current folder cannot be read, absolute fails and the name is shown as given.
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  SayAboutProgramFile("Lumatrack: " + (error ? path : whole.string()) + " is not used: it " + why);
}

void SayAboutProgramFile(const std::string& text, Repeat repeat) {
  const std::string line = EscapeControlBytes(text);
  Lines& n = lines();
  std::function<void(const std::string&)> log;
  {
    const std::lock_guard<std::mutex> lock(n.mutex);
    // An EachTime line said before still goes on, and is also kept for a log yet to come.
    if (!n.said.insert(line).second && repeat == Repeat::OnceARun) return;
    if (!n.log) n.waiting.push_back(line);
    // The log is copied under the lock and called after it, so a log that itself says a line does
    // not wait on this mutex.
    log = n.log;
  }
  const std::string out = line + "\n";
  WholeWrite(STDERR_FILENO, out.data(), out.size());
  if (log) log(line);
}

void SetUnusedProgramFilesLog(std::function<void(const std::string& line)> log) {
  Lines& n = lines();
  std::vector<std::string> waiting;
  {
    const std::lock_guard<std::mutex> lock(n.mutex);
    n.log = log;
    // Setting nullptr keeps the waiting lines for the next log.
    if (log) waiting = std::exchange(n.waiting, {});
  }
  for (const std::string& line : waiting) log(line);
}

}  // namespace lt
