#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/local_settings.h"
#include "platform/version_resource.h"
#include "support/other_user.h"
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

}  // namespace
}  // namespace lt
