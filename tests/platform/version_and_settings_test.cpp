#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/local_settings.h"
#include "platform/version_resource.h"
#include "support/other_user.h"
#include "support/race_step.h"
#include "support/scoped_env.h"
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

// What a folder holds: each name and its bytes (a link as where it leads).
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> held;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    held[entry.path().filename().string()] =
        entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry).string() : test::ReadFileBytes(entry.path());
  return held;
}

// In a temporary folder others may write without the sticky bit, the private folder of the copy
// Qt's settings class works on can be renamed and a link put in its place at any moment: the copy
// stays in the folder made, and the folder the link leads to keeps every file, written or not.
TEST(LocalSettings, ACopyFolderSwappedForALinkLeavesWhereItLeadsAlone) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  const std::string tmp = dir.file("tmp");
  std::filesystem::create_directory(tmp);
  ::chmod(tmp.c_str(), 0777);
  const test::ScopedEnv tmpdir("TMPDIR", tmp);
  const std::string victim = dir.file("victim");
  std::filesystem::create_directory(victim);
  test::WriteFileBytes(victim + "/" + kLocalSettingsFileName, "[Serial]\nCOM1=/dev/theirs\n");
  test::WriteFileBytes(victim + "/thesis.txt", "chapter one");
  const auto before = Contents(victim);
  int swaps = 0;
  const test::ScopedRaceStep race([&](RaceWindow window, const std::string& name) {
    if (window != RaceWindow::FolderMade) return;
    ++swaps;
    std::filesystem::rename(name, dir.file("moved-" + std::to_string(swaps)));
    std::filesystem::create_symlink(victim, name);
  });
  SetLocalSetting("Serial/COM1", "/dev/pts/7");
  EXPECT_EQ(LocalSetting("Serial/COM1", ""), "/dev/pts/7");
  EXPECT_EQ(LocalSetting("Serial/COM2", "none"), "none");
  EXPECT_EQ(swaps, 3);
  EXPECT_EQ(Contents(victim), before);
  EXPECT_EQ(test::ReadFileBytes(dir.file(kLocalSettingsFileName)), "[Serial]\nCOM1=/dev/pts/7\n");
}

// Two runs of the program setting keys at once: each change is made on the file as it is then,
// so neither loses the other's keys.
TEST(LocalSettings, TwoProgramsSettingKeysAtOnceKeepEachOthersKeys) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  constexpr int kKeys = 40;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      char start;
      ::close(go[1]);
      if (::read(go[0], &start, 1) != 0) std::_Exit(2);  // both start when the pipe closes
      for (int k = 0; k < kKeys; ++k)
        SetLocalSetting("Run" + std::to_string(p) + "/Key" + std::to_string(k), "value " + std::to_string(k));
      std::_Exit(0);
    }
  }
  ::close(go[0]);
  ::close(go[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int kept = 0;
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < kKeys; ++k)
      kept += LocalSetting("Run" + std::to_string(p) + "/Key" + std::to_string(k), "") == "value " + std::to_string(k);
  EXPECT_EQ(kept, 2 * kKeys);
}

}  // namespace
}  // namespace lt
