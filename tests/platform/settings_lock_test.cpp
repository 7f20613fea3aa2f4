// A setting is saved under the lock of its file. A lock that cannot be taken says why after the
// colon, whatever stands at its name or whoever the program folder belongs to; one that another
// process holds is waited for a bounded time, a short while again while the same hold lasts,
// then given up, saying who holds it. The lock's name takes only a lock of the program's own.

#include "platform/settings_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/control_bytes.h"
#include "platform/files/resolved_path.h"
#include "platform/files/unused_program_files.h"
#include "platform/local_settings.h"
#include "support/fake_time.h"
#include "support/literal_pattern.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

// The line of a setting not saved because of the lock, the reason given as a pattern.
std::string NotSavedLine(const std::string& lock, const std::string& reason) {
  return "^Lumatrack: the setting Serial/COM1 is not saved: " + lock + reason + "\n$";
}

struct Refusal {
  const char* what;
  bool otherUser;  // the save is made by the other user, the folder and what is in it are the test's
  std::function<void(const std::string& lock)> arrange;
  std::string reason;
};

TEST(SettingsLock, ALockThatCannotBeTakenSaysWhyAndNothingIsSaved) {
  const std::string kNotAFile = ": The chosen name is not a regular file";
  const std::string me = UserName(::geteuid());
  const Refusal refusals[] = {
      {"a folder at the name", false, [](const std::string& lock) { fs::create_directory(lock); }, kNotAFile},
      {"a pipe at the name", false, [](const std::string& lock) { ::mkfifo(lock.c_str(), 0600); }, kNotAFile},
      {"a link of the user's at the name", false,
       [](const std::string& lock) { fs::create_symlink(lock + ".elsewhere", lock); }, " is a symbolic link"},
      {"another user's file", true,
       [](const std::string& lock) {
         test::WriteFileBytes(lock, "");
         ::chmod(lock.c_str(), 0666);
       },
       " belongs to another user \\(" + me + "\\)"},
      {"another user's folder", true, [](const std::string& lock) { fs::create_directory(lock); }, kNotAFile},
      {"another user's pipe", true, [](const std::string& lock) { ::mkfifo(lock.c_str(), 0666); }, kNotAFile},
      {"a second name of another file of the user's, in a folder the user may not write", true,
       [](const std::string& lock) {
         test::WriteFileBytes(lock, "");
         fs::create_hard_link(lock, lock + ".first");
         test::GiveToOtherUser(lock);
         ::chmod(fs::path(lock).parent_path().c_str(), 0755);
       },
       " has another name, which could not be removed: Permission denied"},
      {"a lock file open to others, in a folder the user may not write", true,
       [](const std::string& lock) {
         test::WriteFileBytes(lock, "");
         test::GiveToOtherUser(lock);
         ::chmod(lock.c_str(), 0666);
         ::chmod(fs::path(lock).parent_path().c_str(), 0755);
       },
       " is open to other users, and could not be replaced: Permission denied"},
      {"a program folder the user may not write", true,
       [](const std::string& lock) { ::chmod(fs::path(lock).parent_path().c_str(), 0755); }, ": Permission denied"},
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Refusal& r : refusals) {
    if (r.otherUser && !test::NoOtherUser().empty()) continue;
    test::ScopedTempDir dir;
    // A shared program folder without the sticky bit, as a group's, reached by the other user.
    const std::string folder = dir.file("program");
    fs::create_directory(folder);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0777);
    const std::string file = folder + "/" + kLocalSettingsFileName;
    const std::string lock = file + ".lock";
    r.arrange(lock);
    EXPECT_EXIT(
        {
          if (r.otherUser && !test::BecomeOtherUser()) std::_Exit(2);
          SetLocalSettingsFolder(folder);
          SetLocalSetting("Serial/COM1", "/dev/pts/7");
          std::_Exit(fs::exists(file) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), NotSavedLine(lock, r.reason))
        << r.what;
  }
}

// A process that holds the lock and keeps it until told to let go.
class LockHolder {
public:
  struct Kind {
    bool shared = false;
    bool otherUser = false;
    const char* name = nullptr;  // the name the holder gives itself
    // The process that takes the lock ends at once, its child keeping the lock.
    bool takerEnds = false;
    // The process that takes the lock lives on without the file, its child keeping the lock.
    bool takerLetsGo = false;
    // The file is only opened, and locked once told to (Take).
    bool opensOnly = false;
  };
  // Holds the lock file at path as kind says.
  LockHolder(const std::string& path, const Kind& kind) {
    int ready[2];
    ::pipe(ready);
    ::pipe(release_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release_[1]);
      if (kind.otherUser && !test::BecomeOtherUser()) std::_Exit(2);
      const int lock = kind.shared ? LOCK_SH : LOCK_EX;
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || (!kind.opensOnly && ::flock(fd, lock) != 0)) std::_Exit(3);
      if (kind.name && ::prctl(PR_SET_NAME, kind.name) != 0) std::_Exit(4);
      if (kind.takerEnds && ::fork() != 0) std::_Exit(0);
      if (kind.takerLetsGo && ::fork() != 0) {
        ::close(fd);
        char done = 0;
        ::read(release_[0], &done, 1);
        std::_Exit(0);
      }
      const pid_t holder = ::getpid();
      if (::write(ready[1], &holder, sizeof holder) != sizeof holder) std::_Exit(5);
      // Told to let go or take the lock again, each answered once done, until the pipe closes.
      char command = 0;
      while (::read(release_[0], &command, 1) == 1) {
        if (::flock(fd, command == kLetGo ? LOCK_UN : lock) != 0) std::_Exit(6);
        if (::write(ready[1], &command, 1) != 1) std::_Exit(7);
      }
      ::close(fd);  // before the ready pipe closes with the process
      std::_Exit(0);
    }
    ::close(ready[1]);
    ::close(release_[0]);
    ready_ = ready[0];
    holds_ = pid_ > 0 && ::read(ready_, &holder_, sizeof holder_) == sizeof holder_;
  }
  ~LockHolder() { Release(); }

  // Whether the process is there, holding the lock or (opensOnly) the file.
  bool holds() const { return holds_; }
  // The process lets go of the lock but keeps the file open, or takes the lock again through
  // it; each returns once done. Not for a taker that lets go (takerLetsGo), which the commands
  // could reach instead.
  void LetGo() { Tell(kLetGo); }
  void Take() { Tell(kTake); }
  // The process that holds the lock now (the taker's child, where the taker ended).
  pid_t holder() const { return holder_; }
  // Waits until the taker has ended; reaped, it is gone, else it is left a zombie.
  void WaitForTakersEnd(bool reap) {
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | (reap ? 0 : WNOWAIT));
    reaped_ = reap;
  }
  // Lets go of the lock, and returns once it is free.
  void Release() {
    if (ready_ < 0) return;
    ::close(release_[1]);
    char rest = 0;
    while (::read(ready_, &rest, 1) > 0) {
    }
    ::close(ready_);
    ready_ = -1;
    if (!reaped_) ::waitpid(pid_, nullptr, 0);
  }

private:
  static constexpr char kLetGo = 'u';
  static constexpr char kTake = 'l';

  void Tell(char command) {
    char done = 0;
    ASSERT_EQ(::write(release_[1], &command, 1), 1);
    ASSERT_EQ(::read(ready_, &done, 1), 1);
  }

  int release_[2] = {-1, -1};
  int ready_ = -1;
  pid_t pid_ = -1;
  pid_t holder_ = -1;
  bool holds_ = false;
  bool reaped_ = false;
};

std::string ProcessName(pid_t pid) {
  std::string name = test::ReadFileBytes("/proc/" + std::to_string(pid) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

// A folder of the test's as the settings' folder, with the program's own lock file (empty, 0600)
// at the lock's name, for a holder to take.
struct LockFolder {
  LockFolder() {
    SetLocalSettingsFolder(dir.path().string());
    test::WriteFileBytes(lock, "");
    ::chmod(lock.c_str(), 0600);
  }
  test::ScopedTempDir dir;
  const std::string file = dir.file(kLocalSettingsFileName);
  const std::string lock = file + ".lock";
};

// Another run of the user's that holds the lock: the save gives up after the bound on the clock,
// names the holder, and saves nothing; once the lock is let go, the next save is made.
TEST(SettingsLock, ALockHeldElsewhereIsGivenUpAfterTheBoundSayingWhoHoldsIt) {
  const LockFolder folder;
  const std::string& file = folder.file;
  const std::string& lock = folder.lock;
  LockHolder holder(lock, {});
  ASSERT_TRUE(holder.holds());
  const std::string who = "process " + std::to_string(holder.holder()) + " \\(" + ProcessName(holder.holder()) +
                          "\\) of user " + UserName(::geteuid());
  test::FakeClock clock;
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        const std::uint64_t start = clock.monotonicMs();
        SetLocalSetting("Serial/COM1", "/dev/pts/7");
        const std::uint64_t waited = clock.monotonicMs() - start;
        std::_Exit(waited >= kSettingsLockWaitMs && waited < kSettingsLockWaitMs + 100 && !fs::exists(file) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), NotSavedLine(lock, " was not free for 5 s: it is held by " + who));
  holder.Release();
  SetLocalSetting("Serial/COM1", "/dev/pts/7");
  EXPECT_EQ(LocalSetting("Serial/COM1", ""), "/dev/pts/7");
}

// A lock file made by hand open to others: another user (or any process) that opened it then
// keeps his descriptor whatever its mode becomes. The save makes a lock of its own in its place
// rather than re-moding that one, so a lock he takes later through his descriptor holds up no
// save.
TEST(SettingsLock, ALockFileOpenToOthersIsReplacedSoAnEarlierOpenCannotHoldItUp) {
  const bool otherUser = test::NoOtherUser().empty();
  test::ScopedTempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  SetLocalSettingsFolder(dir.path().string());
  const std::string file = dir.file(kLocalSettingsFileName);
  const std::string lock = file + ".lock";
  test::WriteFileBytes(lock, "");
  ::chmod(lock.c_str(), 0664);
  LockHolder other(lock, {.shared = true, .otherUser = otherUser, .opensOnly = true});
  ASSERT_TRUE(other.holds());
  test::FakeClock clock;
  SetLocalSetting("Serial/COM1", "/dev/pts/7");
  EXPECT_EQ(LocalSetting("Serial/COM1", ""), "/dev/pts/7");
  struct stat st {};
  ASSERT_EQ(::stat(lock.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  other.Take();
  const std::uint64_t start = clock.monotonicMs();
  SetLocalSetting("Serial/COM2", "/dev/pts/8");
  EXPECT_LT(clock.monotonicMs() - start, 100u);
  EXPECT_EQ(LocalSetting("Serial/COM2", ""), "/dev/pts/8");
}

// The program's lock files are empty. A file that holds data at the lock's name (a file of the
// user's that another member of a group folder moved there) is none of them: the save leaves its
// bytes and mode as they are, says why, and saves nothing.
TEST(SettingsLock, AFileHoldingDataAtTheLocksNameIsLeftAsItIs) {
  for (const mode_t mode : {0660u, 0600u}) {
    test::ScopedTempDir dir;
    SetLocalSettingsFolder(dir.path().string());
    const std::string file = dir.file(kLocalSettingsFileName);
    const std::string lock = file + ".lock";
    const std::string held = "chapter one\n";
    test::WriteFileBytes(lock, held);
    ::chmod(lock.c_str(), mode);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
          SetLocalSetting("Serial/COM1", "/dev/pts/7");
          std::_Exit(fs::exists(file) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0),
        NotSavedLine(lock, " holds data, so it is no lock of the program's; it is left as it is"))
        << std::oct << mode;
    struct stat st {};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(test::ReadFileBytes(lock), held);
  }
}

// What the lines about the program folder's files say in the run of a child, from now on: the
// lines it inherited were said before.
class SaidLines {
public:
  SaidLines() {
    SetUnusedProgramFilesLog([this](const std::string& line) { lines_.push_back(line); });
    lines_.clear();
  }
  ~SaidLines() { SetUnusedProgramFilesLog(nullptr); }
  const std::vector<std::string>& lines() const { return lines_; }
  bool anyControlByte() const {
    return std::any_of(lines_.begin(), lines_.end(), [](const std::string& line) { return HasControlBytes(line); });
  }

private:
  std::vector<std::string> lines_;
};

std::string HeldBy(pid_t holder) {
  return "it is held by process " + std::to_string(holder) + " (" + ProcessName(holder) + ") of user " +
         UserName(::geteuid());
}

// A hold that outlasts the wait freezes the save that waited, not every save after it: while the
// same holder keeps the lock, later saves wait only a short while, each saying which setting is
// lost, so ten saves stay near one bound. The lock held anew, by another, is waited for again,
// and a lock let go is taken.
TEST(SettingsLock, WhileAHoldThatWasWaitedForLastsLaterSavesWaitOnlyAShortWhile) {
  const LockFolder folder;
  const std::string& lock = folder.lock;
  const std::string waited = lock + " was not free for 5 s: ";
  const std::string still = lock + " is still held, as when an earlier save waited 5 s for it: ";
  const auto line = [](const std::string& key, const std::string& why) {
    return "Lumatrack: the setting " + key + " is not saved: " + why;
  };
  const auto key = [](int n) { return "Serial/COM" + std::to_string(n); };
  constexpr int kSaves = 10;
  const std::string anyHolder = "it is held by process [0-9]+ " +
                                test::Literally("(" + ProcessName(::getpid()) + ") of user " + UserName(::geteuid())) +
                                "\n";
  std::string said = "^";
  for (int n = 1; n <= kSaves; ++n) said += test::Literally(line(key(n), n == 1 ? waited : still)) + anyHolder;
  said += test::Literally(line(key(kSaves + 1), waited)) + anyHolder + "$";
  test::FakeClock clock;
  GTEST_FLAG_SET(death_test_style, "fast");
  // Run in a child: 0 when the saves took as long as they should, said what they should, and
  // saved only the setting of the lock let go.
  const auto saves = [&] {
    const SaidLines said;
    const auto near = [](std::uint64_t ms, std::uint64_t bound) { return ms >= bound && ms < bound + 100; };
    LockHolder first(lock, {});
    const std::string firstHolder = HeldBy(first.holder());
    std::uint64_t start = clock.monotonicMs();
    for (int n = 1; n <= kSaves; ++n) SetLocalSetting(key(n), "/dev/pts/7");
    const std::uint64_t oneHold = clock.monotonicMs() - start;
    first.Release();
    LockHolder second(lock, {});
    const std::string secondHolder = HeldBy(second.holder());
    start = clock.monotonicMs();
    SetLocalSetting(key(kSaves + 1), "/dev/pts/8");
    const std::uint64_t nextHold = clock.monotonicMs() - start;
    second.Release();
    SetLocalSetting("Serial/Last", "/dev/pts/9");
    std::vector<std::string> lines;
    for (int n = 1; n <= kSaves; ++n) lines.push_back(line(key(n), (n == 1 ? waited : still) + firstHolder));
    lines.push_back(line(key(kSaves + 1), waited + secondHolder));
    const bool saved = LocalSetting("Serial/Last", "") == "/dev/pts/9" && LocalSetting(key(1), "") == "";
    return near(oneHold, kSettingsLockWaitMs + (kSaves - 1) * kSettingsLockRewaitMs) &&
                   near(nextHold, kSettingsLockWaitMs) && said.lines() == lines && saved
               ? 0
               : 1;
  };
  EXPECT_EXIT(std::_Exit(saves()), ::testing::ExitedWithCode(0), said);
}

// Another run held the lock past the bound, so a save gave up on it; that run then let go and
// took the lock again for an ordinary change of its own (0.3 s). A save begun during that short
// hold waits for it, and is saved.
TEST(SettingsLock, AShortHoldAfterALongOneIsWaitedFor) {
  const LockFolder folder;
  const std::string& lock = folder.lock;
  constexpr std::uint64_t kShortHoldMs = 300;
  // The other run lets go once the save has waited the short hold on the clock.
  class LettingGoClock : public test::FakeClock {
  public:
    void sleepMs(unsigned ms) override {
      FakeClock::sleepMs(ms);
      if (holder && monotonicMs() >= letGoAt) std::exchange(holder, nullptr)->LetGo();
    }
    LockHolder* holder = nullptr;
    std::uint64_t letGoAt = 0;
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  const auto saves = [&] {
    LettingGoClock clock;
    LockHolder other(lock, {});
    SetLocalSetting("Serial/COM1", "/dev/pts/7");  // gives up after the bound
    other.LetGo();
    other.Take();
    const std::uint64_t start = clock.monotonicMs();
    clock.letGoAt = start + kShortHoldMs;
    clock.holder = &other;
    SetLocalSetting("Serial/COM2", "/dev/pts/8");
    const std::uint64_t waited = clock.monotonicMs() - start;
    const bool saved = LocalSetting("Serial/COM2", "") == "/dev/pts/8" && LocalSetting("Serial/COM1", "") == "";
    return saved && waited >= kShortHoldMs && waited < kShortHoldMs + 100 ? 0 : 1;
  };
  EXPECT_EXIT(std::_Exit(saves()), ::testing::ExitedWithCode(0),
              "^" + test::Literally("Lumatrack: the setting Serial/COM1 is not saved: " + lock +
                                    " was not free for 5 s: ") +
                  "[^\n]*\n$");
}

// The holder named is the process that holds the lock now, and its name is its own choice: a
// name that carries control bytes is shown escaped, and a process that took the lock and ended
// since (a zombie, or gone), or that let the file go, its child keeping the lock, is not named.
TEST(SettingsLock, TheHolderNamedHoldsTheLockAndItsNameCannotMoveTheTerminal) {
  struct Case {
    const char* what;
    LockHolder::Kind kind;
    bool reapTaker;
    const char* shownName = nullptr;  // a holder's name as the line shows it
  };
  const Case cases[] = {
      {"a holder whose name moves the cursor and begins a line", {.name = "\x1b[2J\r\nFORGED"}, false,
       "\\x1b[2J\\r\\nFORGED"},
      {"a holder whose name does so in C1 controls", {.name = "\xc2\x9b" "2J\xc2\x85" "FORGED"}, false,
       "\\xc2\\x9b" "2J\\xc2\\x85" "FORGED"},
      {"a taker left a zombie", {.takerEnds = true}, false},
      {"a taker gone", {.takerEnds = true}, true},
      {"a taker that lives on without the file", {.takerLetsGo = true}, false},
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Case& c : cases) {
    const LockFolder folder;
    const std::string& lock = folder.lock;
    LockHolder holder(lock, c.kind);
    ASSERT_TRUE(holder.holds()) << c.what;
    if (c.kind.takerEnds) holder.WaitForTakersEnd(c.reapTaker);
    const std::string notSaved = "Lumatrack: the setting Serial/COM1 is not saved: " + lock + " was not free for 5 s: ";
    const std::string general = "the settings file is being changed by another run of the program";
    // Where the system names the process that holds the lock now rather than its taker, that
    // one is named.
    const std::string who = c.kind.name ? test::Literally("it is held by process " + std::to_string(holder.holder()) +
                                                          " (" + c.shownName + ") of user " + UserName(::geteuid()))
                                        : "(" + test::Literally(general) + "|" + test::Literally(HeldBy(holder.holder())) + ")";
    test::FakeClock clock;
    EXPECT_EXIT(
        {
          const SaidLines said;
          SetLocalSetting("Serial/COM1", "/dev/pts/7");
          std::_Exit(said.lines().size() == 1 && !said.anyControlByte() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^" + test::Literally(notSaved) + who + "\n$")
        << c.what;
  }
}

// In a group program folder another member of the group puts a second name of a file of the
// user's that the group may write at the lock's name: a save neither re-modes that file nor
// locks it (he could hold such a lock for good); the name is replaced by a lock of the program's
// own, and the setting is saved.
TEST(SettingsLock, ASecondNameOfAnotherFileAtTheLocksNameIsReplaced) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::ScopedTempDir dir;
  const std::string held = "chapter one\n";
  const test::GroupProgramFolder shared = test::MakeGroupProgramFolder(dir.path().string(), held);
  const std::string& thesis = shared.file;
  const std::string file = shared.folder + "/" + kLocalSettingsFileName;
  ASSERT_EQ(test::OtherUserLinks(thesis, file + ".lock"), "");
  SetLocalSettingsFolder(shared.folder);
  SetLocalSetting("Serial/COM1", "/dev/pts/7");
  struct stat st {};
  ASSERT_EQ(::stat(thesis.c_str(), &st), 0);
  EXPECT_EQ(test::ReadFileBytes(thesis), held);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_nlink, 1u);
  EXPECT_EQ(test::ReadFileBytes(file), "[Serial]\nCOM1=/dev/pts/7\n");
}

// Runs of the program of this user, forked once and kept: each trial releases them together,
// each does its work once, and each one's text comes back ("" when all went well).
class RunsAtOnce {
public:
  using Work = std::function<std::string(int run, int trial)>;
  RunsAtOnce(int runs, const Work& work) {
    for (int run = 0; run < runs; ++run) {
      int start[2];
      int done[2];
      if (::pipe2(start, O_CLOEXEC) != 0 || ::pipe2(done, O_CLOEXEC) != 0) return;
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(start[1]);
        ::close(done[0]);
        // The other runs' pipes, so that each run ends once its own start pipe closes.
        for (const Run& other : runs_) {
          ::close(other.start);
          ::close(other.done);
        }
        for (int trial = 0; ::read(start[0], &trial, sizeof trial) == sizeof trial;) {
          const std::string said = work(run, trial);
          const std::size_t size = said.size();
          if (::write(done[1], &size, sizeof size) != sizeof size ||
              ::write(done[1], said.data(), size) != static_cast<ssize_t>(size))
            std::_Exit(1);
        }
        std::_Exit(0);
      }
      ::close(start[0]);
      ::close(done[1]);
      runs_.push_back({pid, start[1], done[0]});
    }
  }
  ~RunsAtOnce() {
    for (const Run& run : runs_) {
      ::close(run.start);
      ::close(run.done);
      ::waitpid(run.pid, nullptr, 0);
    }
  }
  // Each run's text of the trial, or why it gave none.
  std::vector<std::string> Trial(int trial) {
    for (const Run& run : runs_) ::write(run.start, &trial, sizeof trial);
    std::vector<std::string> said;
    for (const Run& run : runs_) {
      std::size_t size = 0;
      std::string text(4096, '\0');
      if (::read(run.done, &size, sizeof size) != sizeof size || size > text.size() ||
          ::read(run.done, text.data(), size) != static_cast<ssize_t>(size)) {
        said.push_back("the run ended");
        continue;
      }
      text.resize(size);
      said.push_back(text);
    }
    return said;
  }

private:
  struct Run {
    pid_t pid;
    int start;
    int done;
  };
  std::vector<Run> runs_;
};

// Runs of the user that act at the same moment while a lock file the program replaces stands at
// the lock's name: one open to others, or a second name of another file of the user's (whose
// bytes and mode stay as they are). Each trial puts such a file there and releases the runs; the
// check of a trial, where given, gives the fault it finds ("" when none). Each trial is a race,
// so enough are run that one would meet the fault in most runs of the test where there is one.
struct ReplacedLockRace {
  const char* what;
  bool secondName;
};
constexpr ReplacedLockRace kReplacedLockRaces[] = {{"a lock file open to others", false},
                                                   {"a second name of a file of the user's", true}};
constexpr int kRunsAtOnce = 4;

void RunReplacedLockRaces(int trials, const RunsAtOnce::Work& work, const RunsAtOnce::Work& check = nullptr) {
  const std::string thesisBytes = "chapter one\n";
  for (const ReplacedLockRace& race : kReplacedLockRaces) {
    const LockFolder folder;
    const std::string thesis = folder.dir.file("thesis");
    test::WriteFileBytes(thesis, thesisBytes);
    ::chmod(thesis.c_str(), 0640);
    RunsAtOnce runs(kRunsAtOnce, work);
    std::string first;  // the first fault met
    for (int trial = 1; trial <= trials && first.empty(); ++trial) {
      ::unlink(folder.lock.c_str());
      if (race.secondName) {
        ASSERT_EQ(::link(thesis.c_str(), folder.lock.c_str()), 0);
      } else {
        test::WriteFileBytes(folder.lock, "");
        ::chmod(folder.lock.c_str(), 0664);
      }
      const std::vector<std::string> said = runs.Trial(trial);
      ASSERT_EQ(said.size(), static_cast<std::size_t>(kRunsAtOnce));
      for (int run = 0; run < kRunsAtOnce && first.empty(); ++run) {
        std::string fault = said[static_cast<std::size_t>(run)];
        if (fault.empty() && check) fault = check(run, trial);
        if (!fault.empty()) first = "trial " + std::to_string(trial) + ", run " + std::to_string(run) + ": " + fault;
      }
      struct stat st {};
      ASSERT_EQ(::stat(thesis.c_str(), &st), 0);
      EXPECT_EQ(test::ReadFileBytes(thesis), thesisBytes) << race.what;
      EXPECT_EQ(st.st_mode & 07777, 0640u) << race.what;
      ASSERT_EQ(::stat(folder.lock.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u) << race.what << ", trial " << trial;
    }
    EXPECT_EQ(first, "") << race.what;
  }
}

// One run replaces such a file while it holds it, and the others walk to the new one: at no time
// do two runs hold the lock, and no take is refused.
TEST(SettingsLock, RunsTakingItAtOnceWhileItsFileIsReplacedHoldItOneAtATime) {
  RunReplacedLockRaces(
      100,
      [](int, int) -> std::string {
        const SettingsLock taken(LocalSettingsFile(kLocalSettingsFileName));
        if (!taken.held()) return "refused: " + taken.failure();
        // Made only while held: a second holder finds it there.
        const std::string marker = LocalSettingsFile("holder");
        const int made = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0) return "two runs held the lock at once";
        ::close(made);
        ::usleep(200);
        ::unlink(marker.c_str());
        return "";
      });
}

// Each run saving a setting of its own at the same moment keeps it: none is refused, and none is
// lost without a line.
TEST(SettingsLock, RunsSavingAtOnceWhileItsFileIsReplacedLoseNoSetting) {
  const auto key = [](int run) { return "Run" + std::to_string(run); };
  RunReplacedLockRaces(
      50,
      [&](int run, int trial) {
        const SaidLines said;
        SetLocalSetting("Runs/" + key(run), std::to_string(trial));
        return said.lines().empty() ? std::string() : said.lines().front();
      },
      [&](int run, int trial) {
        const std::string saved = test::ReadFileBytes(LocalSettingsFile(kLocalSettingsFileName));
        return saved.find(key(run) + "=" + std::to_string(trial) + "\n") == std::string::npos
                   ? "its setting was lost without a line"
                   : "";
      });
}

}  // namespace
}  // namespace lt
