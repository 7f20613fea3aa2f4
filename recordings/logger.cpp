#include "recordings/logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "platform/clock.h"
#include "platform/control_bytes.h"
#include "platform/files/bounded_file.h"
#include "platform/files/unused_program_files.h"
#include "platform/files/open_file.h"
#include "platform/files/resolved_path.h"
#include "platform/text_format.h"
#include "recordings/directories.h"

namespace lt {

TLogger DebugLog;

namespace {

// A burst hands its lines to the system in pieces of this size.
constexpr std::size_t kBurstBytes = 1024 * 1024;

// Writes value with at least minDigits digits (zeros in front); returns the end.
char* AppendNumber(char* out, long long value, int minDigits) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
  if (value < 0) *out++ = '-';
  for (auto count = static_cast<int>(end - digits); count < minDigits; ++count) *out++ = '0';
  return std::copy(digits, end, out);
}


// The loggers in a burst, for the handler of fatal signals.
constexpr std::size_t kMaxBursts = 8;
std::atomic<TLogger*> bursting[kMaxBursts];

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
struct sigaction previousActions[NSIG];

// Writes what the bursts hold, then lets the signal take the course it had before.
void OnFatalSignal(int signal, siginfo_t* info, void* context) {
  for (std::atomic<TLogger*>& slot : bursting)
    if (TLogger* logger = slot.load()) logger->WritePendingLines();
  const struct sigaction& before = previousActions[signal];
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler == SIG_DFL) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  } else if (before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  }
}

void InstallFatalSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction ours {};
  ours.sa_sigaction = OnFatalSignal;
  ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&ours.sa_mask);
  for (int signal : kFatalSignals) ::sigaction(signal, &ours, &previousActions[signal]);
}

void RegisterBurst(TLogger* logger) {
  InstallFatalSignalHandlers();
  for (std::atomic<TLogger*>& slot : bursting) {
    TLogger* empty = nullptr;
    if (slot.compare_exchange_strong(empty, logger)) return;
  }
}

void UnregisterBurst(TLogger* logger) {
  for (std::atomic<TLogger*>& slot : bursting) {
    TLogger* self = logger;
    slot.compare_exchange_strong(self, nullptr);
  }
}

}  // namespace

TLogger::~TLogger() { CloseFile(); }

TLogger::TLogger(TLogger&& other) noexcept { *this = std::move(other); }

TLogger& TLogger::operator=(TLogger&& other) noexcept {
  if (this == &other) return *this;
  CloseFile();
  other.EndBurst();  // the registry of bursts knows loggers by address
  startMs_ = other.startMs_;
  path_ = std::move(other.path_);
  level_ = other.level_;
  fd_ = std::exchange(other.fd_, -1);
  pending_ = std::move(other.pending_);
  headSize_ = 0;
  other.path_.clear();
  return *this;
}

void TLogger::Open(const std::string& name, int level) {
  CloseFile();
  level_ = level;
  ChdirProgramDir();
  // The path is fixed now, so a later change of the current directory cannot send lines
  // elsewhere.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(name + ".TXT", error);
  path_ = error ? name + ".TXT" : absolute.string();
  startMs_ = clock().monotonicMs();
  headSize_ = 0;
  // An old log of this user's is removed, so the log starts anew in a file of its own. Nothing
  // is ever emptied or appended to: the name may be a second name of another file of the
  // user's, which another member of a group folder can put there, and removing a name leaves
  // the file of its other name as it was (a link is not followed at all); emptying a large
  // file would also make the file system write it out first. Another user's log in a shared
  // program folder is that user's, even where this user may remove it (a group folder without
  // the sticky bit). The name is walked as every writer's is, and removed in the folder the
  // walk found.
  const ResolvedPath old = ResolvePath(path_, TargetLink::Replace);
  if (old.ok() && old.exists() && S_ISREG(old.status.st_mode) && old.status.st_uid == ::geteuid()) {
    RunRaceStep(RaceWindow::BeforeRemove, old.path);
    ::unlinkat(old.folder.get(), old.name.c_str(), 0);
  }
  // Only a file of this user's with no other name is logged to: one that another user made
  // beforehand (in a shared program folder, where it stays when it cannot be removed) would
  // let that user read the log, and a second name put there since the removal would lead the
  // lines into another file. That is no failure of the user's work, so it is only said where
  // a terminal shows it (and in the program's log, for another logger's file), once a run.
  OpenedFile file = OpenFile(path_, O_WRONLY | O_CREAT | O_APPEND, FileCheck::Own);
  fd_ = file.fd.release();
  if (file.refusal != FileRefusal::None) {
    const std::string why = file.refusal == FileRefusal::CannotOpen
                                ? ": " + std::system_category().message(file.error)
                                : " " + file.why;
    SayAboutProgramFile("Lumatrack: no log is written: " + path_ + why);
  }
  Append(DateTimeLine("Log Start"));
  // The program's log also takes the lines about files of the program folder it does not use.
  if (this == &DebugLog) SetUnusedProgramFilesLog([](const std::string& line) { DebugLog.Log(line, 1); });
}

void TLogger::Log(std::string_view text, int level) {
  if (!burst_) ChdirProgramDir();
  if (level > level_ || fd_ < 0) return;
  const std::uint64_t elapsed = clock().monotonicMs() - startMs_;
  // Lines come many to a millisecond: the stamp and level of the line before are kept.
  if (headSize_ == 0 || elapsed != headMs_ || level != headLevel_) MakeHead(elapsed, level);
  const std::string_view head(head_, headSize_);
  // A text of the program's that ends in a line feed gives the log an empty line; any other
  // control byte, from a name or field read from outside, is shown escaped, so that it can
  // begin no line of its own.
  const bool emptyLine = !text.empty() && text.back() == '\n';
  if (emptyLine) text.remove_suffix(1);
  std::string escaped;
  if (HasControlBytes(text)) text = escaped = EscapeControlBytes(text);
  const std::string_view end = emptyLine ? "\n\n" : "\n";
  if (level <= kMaxHeadBlanks) {
    AppendLine({head, text, end});
    return;
  }
  AppendLine({head, std::string(static_cast<std::size_t>(level), ' '), text, end});
}

void TLogger::MakeHead(std::uint64_t elapsed, int level) {
  // The stamp, the level and its blanks: "%04i.%03i    Level %i:" and one blank a level
  // (those of a level above kMaxHeadBlanks are added by Log).
  char* at = head_;
  at = AppendNumber(at, static_cast<long long>(elapsed / 1000), 4);
  *at++ = '.';
  at = AppendNumber(at, static_cast<long long>(elapsed % 1000), 3);
  constexpr std::string_view kLevel = "    Level ";
  at = std::copy(kLevel.begin(), kLevel.end(), at);
  at = AppendNumber(at, level, 1);
  *at++ = ':';
  if (level <= kMaxHeadBlanks) at = std::fill_n(at, std::max(level, 0), ' ');
  headSize_ = static_cast<std::size_t>(at - head_);
  headMs_ = elapsed;
  headLevel_ = level;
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

void TLogger::BeginBurst() {
  if (burst_) return;
  ChdirProgramDir();
  if (!pending_) pending_ = std::make_unique<char[]>(kBurstBytes);
  pendingBytes_ = 0;
  burst_ = true;
  RegisterBurst(this);
}

void TLogger::EndBurst() {
  if (!burst_) return;
  WritePendingLines();
  UnregisterBurst(this);
  burst_ = false;
}

void TLogger::WritePendingLines() {
  const std::size_t n = pendingBytes_;
  pendingBytes_ = 0;
  if (n > 0 && fd_ >= 0) WholeWrite(fd_, pending_.get(), n);
}

void TLogger::Append(std::string_view line) { AppendLine({line}); }

void TLogger::AppendLine(std::initializer_list<std::string_view> pieces) {
  if (fd_ < 0) return;
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  if (!burst_ || size > kBurstBytes) {
    WritePendingLines();
    std::string line;
    line.reserve(size);
    for (std::string_view piece : pieces) line += piece;
    // A line that cannot be written is dropped; the next one tries again.
    WholeWrite(fd_, line.data(), line.size());
    return;
  }
  if (pendingBytes_ + size > kBurstBytes) WritePendingLines();
  char* at = pending_.get() + pendingBytes_;
  for (std::string_view piece : pieces) {
    std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  }
  // The handler of a fatal signal sees whole lines only.
  pendingBytes_ = pendingBytes_ + size;
}

void TLogger::CloseFile() {
  EndBurst();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string TLogger::DateTimeLine(const char* prefix) {
  const LocalDateTime t = clock().now();
  return FormatText("%s:%02d/%02d/%04d %02d:%02d:%02d\n", prefix, t.month, t.day, t.year, t.hour, t.minute,
                    t.second);
}

}  // namespace lt
