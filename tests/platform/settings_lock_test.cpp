// A setting is saved under the lock of its file. A lock that cannot be taken says why after the
// colon, whatever stands at its name or whoever the program folder belongs to; one that another
// process holds is waited for a bounded time, then given up, saying who holds it.

#include "platform/settings_lock.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/resolved_path.h"
#include "platform/local_settings.h"
#include "support/fake_time.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

// The line of a setting not saved because of the lock, the reason given as a pattern.
std::string NotSavedLine(const std::string& lock, const std::string& reason) {
  return "^Lumatrack: settings are not saved: " + lock + reason + "\n$";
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
  // Holds the lock file at path (shared, or exclusive), as the other user when asked.
  LockHolder(const std::string& path, bool shared, bool otherUser) {
    int ready[2];
    ::pipe(ready);
    ::pipe(release_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release_[1]);
      if (otherUser && !test::BecomeOtherUser()) std::_Exit(2);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::flock(fd, shared ? LOCK_SH : LOCK_EX) != 0) std::_Exit(3);
      char done = 1;
      if (::write(ready[1], &done, 1) != 1) std::_Exit(4);
      ::read(release_[0], &done, 1);  // until the pipe closes
      std::_Exit(0);
    }
    ::close(ready[1]);
    ::close(release_[0]);
    char done = 0;
    holds_ = pid_ > 0 && ::read(ready[0], &done, 1) == 1;
    ::close(ready[0]);
  }
  ~LockHolder() { Release(); }

  bool holds() const { return holds_; }
  pid_t pid() const { return pid_; }
  void Release() {
    if (pid_ <= 0) return;
    ::close(release_[1]);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

private:
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool holds_ = false;
};

std::string ProcessName(pid_t pid) {
  std::string name = test::ReadFileBytes("/proc/" + std::to_string(pid) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

// Another run of the user's that holds the lock, or another user who opened the lock file while
// it was readable to all and keeps a shared lock on it: the save gives up after the bound on the
// clock, names the holder, and saves nothing; once the lock is let go, the next save is made.
TEST(SettingsLock, ALockHeldElsewhereIsGivenUpAfterTheBoundSayingWhoHoldsIt) {
  struct Holder {
    const char* what;
    bool shared;
    bool otherUser;
  };
  const Holder holders[] = {{"another run of the user's", false, false}, {"another user", true, true}};
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Holder& h : holders) {
    if (h.otherUser && !test::NoOtherUser().empty()) continue;
    test::ScopedTempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    SetLocalSettingsFolder(dir.path().string());
    const std::string file = dir.file(kLocalSettingsFileName);
    const std::string lock = file + ".lock";
    test::WriteFileBytes(lock, "");
    ::chmod(lock.c_str(), 0644);
    LockHolder holder(lock, h.shared, h.otherUser);
    ASSERT_TRUE(holder.holds()) << h.what;
    const std::string who = "process " + std::to_string(holder.pid()) + " \\(" + ProcessName(holder.pid()) +
                            "\\) of user " + UserName(h.otherUser ? 65534 : ::geteuid());
    test::FakeClock clock;
    EXPECT_EXIT(
        {
          const std::uint64_t start = clock.monotonicMs();
          SetLocalSetting("Serial/COM1", "/dev/pts/7");
          const std::uint64_t waited = clock.monotonicMs() - start;
          std::_Exit(waited >= kSettingsLockWaitMs && waited < kSettingsLockWaitMs + 100 && !fs::exists(file) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), NotSavedLine(lock, " was not free for 5 s: it is held by " + who))
        << h.what;
    holder.Release();
    SetLocalSetting("Serial/COM1", "/dev/pts/7");
    EXPECT_EQ(LocalSetting("Serial/COM1", ""), "/dev/pts/7") << h.what;
  }
}

}  // namespace
}  // namespace lt
