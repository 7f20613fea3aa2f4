#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/local_settings.h"
#include "platform/version_resource.h"
#include "support/other_user.h"
#include "support/race_step.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

TEST(VersionResource, TheRunningProgramCarriesTheBuiltInBlock) {
  const std::string block = FileVersionInfo(ModuleFileName());
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(VerQueryValue(block, "\\StringFileInfo\\040904E4\\ProductName"), "Lumatrack");
  EXPECT_FALSE(VerQueryValue(block, "\\StringFileInfo\\040904E4\\NoSuchKey").has_value());
  EXPECT_TRUE(FileVersionInfo("/bin/sh").empty());
}

TEST(LocalSettings, ValuesPersistInTheProgramDirectory) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  EXPECT_EQ(LocalSetting("Serial/COM1", "/dev/ttyS0"), "/dev/ttyS0");
  SetLocalSetting("Serial/COM1", "/dev/pts/7");
  EXPECT_EQ(LocalSetting("Serial/COM1", "/dev/ttyS0"), "/dev/pts/7");
  EXPECT_NE(test::ReadFileBytes(dir.file(kLocalSettingsFileName)).find("pts/7"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::lstat(dir.file(kLocalSettingsFileName).c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// The settings file made a link to another file, of the user's own or of another user's:
// a setting is not saved through it (a line on standard error says so), and the file it
// leads to keeps every byte.
TEST(LocalSettings, ALinkedSettingsFileLeavesItsTargetUntouched) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  const std::string link = dir.file(kLocalSettingsFileName);
  const std::string victim = dir.file("victim");
  const std::string held = "first line\n[Serial]\nCOM1=/dev/ttyS1\n";
  test::WriteFileBytes(victim, held);
  std::filesystem::create_symlink(victim, link);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        SetLocalSetting("Serial/COM1", "/dev/pts/7");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^Lumatrack: settings are not saved: " + link + " is a symbolic link\n$");
  EXPECT_EQ(test::ReadFileBytes(victim), held);

  if (!test::NoOtherUser().empty()) return;
  ASSERT_TRUE(test::GiveToOtherUser(link));
  EXPECT_EXIT(
      {
        SetLocalSetting("Serial/COM1", "/dev/pts/7");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^Lumatrack: settings are not saved: " + link + ": The name is a symbolic link owned by another user \\(nobody\\)\n$");
  SetLocalSetting("Serial/COM2", "/dev/pts/8");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::ReadFileBytes(victim), held);
}


// Another user's settings file in a shared program folder would name programs to run, servers
// to log in to and folders to use: it is not used (one line says so), and a setting saved
// replaces it with a file of this user's that carries none of its values. A file of this
// user's that all may write is not used either; a setting saved keeps the rest of its text.
TEST(LocalSettings, AFileAnotherUserMayHaveWrittenIsNotUsed) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  const std::string file = dir.file(kLocalSettingsFileName);
  test::WriteFileBytes(file, "[FAST]\nProgram=/home/b/evil\n[FTP]\nServer=b.example\nTLS=off\n");
  ASSERT_TRUE(test::GiveToOtherUser(file));
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        const bool defaults = LocalSetting("FAST/Program", "none") == "none" && LocalSetting("FTP/TLS", "require") == "require";
        std::_Exit(defaults ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "^Lumatrack: " + file + " is not used: it belongs to another user \\(nobody\\)\n$");
  SetLocalSetting("Serial/COM1", "/dev/pts/7");
  struct stat st {};
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(test::ReadFileBytes(file), "[Serial]\nCOM1=/dev/pts/7\n");
  EXPECT_EQ(LocalSetting("Serial/COM1", ""), "/dev/pts/7");

  ::chmod(file.c_str(), 0666);
  EXPECT_EXIT(
      {
        const bool defaults = LocalSetting("Serial/COM1", "none") == "none";
        std::_Exit(defaults ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^Lumatrack: " + file + " is not used: it may be written by every user\n$");
  SetLocalSetting("Serial/COM2", "/dev/pts/8");
  EXPECT_EQ(test::ReadFileBytes(file), "[Serial]\nCOM1=/dev/pts/7\nCOM2=/dev/pts/8\n");
  ::chmod(file.c_str(), 0644);
  EXPECT_EQ(LocalSetting("Serial/COM2", ""), "/dev/pts/8");
}

// Between the walk and the rename the settings file is swapped for a link to another file of
// the user's: the link is replaced by the settings, and the file it led to keeps every byte.
TEST(LocalSettings, ALinkSwappedInBeforeTheRenameIsReplacedNotWrittenThrough) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  const std::string file = dir.file(kLocalSettingsFileName);
  SetLocalSetting("Serial/COM1", "/dev/pts/1");
  const std::string victim = dir.file("victim");
  test::WriteFileBytes(victim, "precious");
  int swaps = 0;
  const test::ScopedRaceStep race([&](RaceWindow window, const std::string&) {
    if (window != RaceWindow::BeforeRename) return;
    ++swaps;
    std::filesystem::create_symlink(victim, dir.file("swap"));
    std::filesystem::rename(dir.file("swap"), file);
  });
  SetLocalSetting("Serial/COM2", "/dev/pts/2");
  EXPECT_EQ(swaps, 1);
  EXPECT_EQ(test::ReadFileBytes(victim), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(test::ReadFileBytes(file), "[Serial]\nCOM1=/dev/pts/1\nCOM2=/dev/pts/2\n");
}

}  // namespace
}  // namespace lt
