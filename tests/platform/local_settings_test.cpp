// A settings file that is there but cannot be read gives the defaults, and one line says why,
// once however often a value is read; a save in the same state says why too. A file that is not
// there gives the defaults without a word.

#include "platform/local_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/files/unused_program_files.h"
#include "support/few_descriptors.h"
#include "support/scoped_env.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeld = "[Serial]\nCOM1=/dev/pts/7\n";

// What stands at the name: a file's bytes, or that it is something else.
std::string Held(const std::string& file) {
  return fs::is_regular_file(file) ? test::ReadFileBytes(file) : fs::exists(file) ? "not a file" : "nothing";
}

// Reads a value twice and, with save, saves one; ends 0 when each read gave the default and the
// file kept what it held.
[[noreturn]] void ReadTwiceAndSave(const std::string& file, bool save) {
  const std::string before = Held(file);
  const bool defaults = LocalSetting("Serial/COM1", "default") == "default" &&
                        LocalSetting("Serial/COM1", "default") == "default";
  if (save) SetLocalSetting("Serial/COM2", "/dev/pts/8");
  std::_Exit(defaults && Held(file) == before ? 0 : 1);
}

TEST(LocalSettingsFailures, AFileThatCannotBeReadGivesTheDefaultsAndOneLineSaysWhy) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  const std::string file = dir.file(kLocalSettingsFileName);
  const std::string notRead = "^Lumatrack: settings are not read, the defaults are used: " + file;
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool save;
    std::string lines;
  };
  const std::string gone = dir.file("gone");
  std::optional<test::ScopedEnv> tmpdir;
  const Case cases[] = {
      {"a folder at the name", [&] { fs::create_directory(file); }, false, notRead + " is not a regular file\n$"},
      {"a file larger than the settings ever are",
       [&] { test::WriteFileBytes(file, "[Serial]\n" + std::string((1 << 20) + 1, ';')); }, false,
       notRead + " is larger than 1 MiB\n$"},
      {"a file larger than the settings ever are, saved to",
       [&] { test::WriteFileBytes(file, "[Serial]\n" + std::string((1 << 20) + 1, ';')); }, true,
       notRead + " is larger than 1 MiB\nLumatrack: the setting Serial/COM2 is not saved: " + file +
           " is larger than 1 MiB\n$"},
      {"no folder for temporary files",
       [&] {
         test::WriteFileBytes(file, kHeld);
         tmpdir.emplace("TMPDIR", gone);
       },
       true,
       notRead + ": no private copy could be made to read it: there is no folder for temporary files: " + gone +
           " \\(named by \\$TMPDIR\\): No such file or directory\n"
           "Lumatrack: the setting Serial/COM2 is not saved: " +
           file + ": no private copy could be made to change it: there is no folder for temporary files: " + gone +
           " \\(named by \\$TMPDIR\\): No such file or directory\n$"},
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Case& c : cases) {
    fs::remove_all(file);
    tmpdir.reset();
    c.arrange();
    EXPECT_EXIT(ReadTwiceAndSave(file, c.save), ::testing::ExitedWithCode(0), c.lines) << c.what;
  }
  tmpdir.reset();
  fs::remove_all(file);
  EXPECT_EXIT(ReadTwiceAndSave(file, false), ::testing::ExitedWithCode(0), "^$") << "no file";
}

// Qt's settings class reaches its copy through /proc/self/fd: without /proc neither a read nor a
// save can be made, and each says that /proc is needed.
TEST(LocalSettingsFailures, WithoutProcTheLinesSayThatProcIsNeeded) {
  if (const std::string why = test::CannotHideProc(); !why.empty()) GTEST_SKIP() << why;
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  const std::string file = dir.file(kLocalSettingsFileName);
  test::WriteFileBytes(file, kHeld);
  const std::string needed =
      "the settings need /proc, and /proc/self/fd cannot be reached here \\(No such file or directory\\)\n";
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (!test::HideProc().empty()) std::_Exit(2);
        ReadTwiceAndSave(file, true);
      },
      ::testing::ExitedWithCode(0),
      "^Lumatrack: settings are not read, the defaults are used: " + file +
          ": no private copy could be made to read it: " + needed + "Lumatrack: the setting Serial/COM2 is not saved: " + file +
          ": no private copy could be made to change it: " + needed + "$");
  EXPECT_EQ(LocalSetting("Serial/COM1", ""), "/dev/pts/7");
}

// However few descriptors are left, a read gives the value or the defaults, and a save is made
// or not, each refusal with the system's reason; no private folder is left behind.
TEST(LocalSettingsFailures, OutOfDescriptorsEachRefusalGivesTheSystemsReasonAndNoFolderIsLeft) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  const std::string file = dir.file(kLocalSettingsFileName);
  test::WriteFileBytes(file, kHeld);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  const std::string tmp = dir.file("tmp");
  fs::create_directory(tmp);
  const test::ScopedEnv tmpdir("TMPDIR", tmp);
  // The sanitizer checks the first call through each class by reading memory through a pipe,
  // which a process without descriptors cannot make: the calls are checked here first.
  ASSERT_EQ(LocalSetting("Serial/COM1", "default"), "/dev/pts/7");
  SetLocalSetting("Serial/COM2", "/dev/pts/8");
  int whole = 0;
  for (int free = 0; free <= 32; ++free) {
    const std::string result = test::WithFreeDescriptors(free, [] {
      std::string said;
      SetUnusedProgramFilesLog([&said](const std::string& line) { said += line + "\n"; });
      said.clear();  // what earlier tests said, handed to the log at once
      const std::string value = LocalSetting("Serial/COM1", "default");
      SetLocalSetting("Serial/COM2", "/dev/pts/8");
      SetUnusedProgramFilesLog(nullptr);
      return value + "\n" + said;
    });
    EXPECT_TRUE(fs::is_empty(tmp)) << free << " free";
    whole += result == "/dev/pts/7\n";
    std::istringstream lines(result);
    std::string line;
    std::getline(lines, line);
    EXPECT_TRUE(line == "/dev/pts/7" || line == "default") << free << " free: " << result;
    while (std::getline(lines, line)) {
      EXPECT_TRUE(line.starts_with("Lumatrack: settings are not read, the defaults are used: " + file) ||
                  line.starts_with("Lumatrack: the setting Serial/COM2 is not saved: " + file))
          << free << " free: " << line;
      EXPECT_TRUE(line.ends_with(": Too many open files") || line.ends_with(": Too many open files)"))
          << free << " free: " << line;
    }
  }
  EXPECT_GT(whole, 0) << "never enough descriptors to read and save";
  EXPECT_EQ(LocalSetting("Serial/COM2", ""), "/dev/pts/8");
}

}  // namespace
}  // namespace lt
