#include "recordings/logger.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/clock.h"
#include "platform/text_format.h"
#include "recordings/directories.h"

namespace lt {

TLogger DebugLog;

void TLogger::Open(const std::string& name, int level) {
  level_ = level;
  ChdirProgramDir();
  // The path is fixed now, so a later change of the current directory cannot send lines
  // elsewhere.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(name + ".TXT", error);
  path_ = error ? name + ".TXT" : absolute.string();
  startMs_ = clock().monotonicMs();
  if (std::FILE* file = std::fopen(path_.c_str(), "w")) {
    std::fputs(DateTimeLine("Log Start").c_str(), file);
    std::fclose(file);
  }
}

void TLogger::Log(const std::string& text, int level) {
  ChdirProgramDir();
  if (level > level_) return;
  std::string line = TimeStamp() + FormatText(" Level %i:", level);
  if (level > 0) line.append(static_cast<std::size_t>(level), ' ');
  line += text;
  line += '\n';
  Append(line);
}

std::string TLogger::TimeStamp() {
  const std::uint64_t elapsed = clock().monotonicMs() - startMs_;
  return FormatText("%04llu.%03llu   ", static_cast<unsigned long long>(elapsed / 1000),
                    static_cast<unsigned long long>(elapsed % 1000));
}

void TLogger::SetLevel(int level) {
  level_ = level;
  Log(FormatText("Debug Level Changed to: %i", level), 1);
}

void TLogger::Close() { Append(DateTimeLine("Log End")); }

void TLogger::Append(const std::string& line) {
  if (path_.empty()) return;
  if (std::FILE* file = std::fopen(path_.c_str(), "a")) {
    std::fputs(line.c_str(), file);
    std::fclose(file);
  }
}

std::string TLogger::DateTimeLine(const char* prefix) {
  const LocalDateTime t = clock().now();
  return FormatText("%s:%02d/%02d/%04d %02d:%02d:%02d\n", prefix, t.month, t.day, t.year, t.hour, t.minute,
                    t.second);
}

}  // namespace lt
