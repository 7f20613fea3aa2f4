#include <grp.h>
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

// Whatever bytes the program folder's name holds (UTF-8, or an older encoding's that is no
// UTF-8), the settings live in that folder.
TEST(LocalSettings, ValuesPersistInTheProgramDirectory) {
  for (const char* name : {"plain", "M\xc3\xbcller \xe6\x97\xa5\xe6\x9c\xac", "caf\xe9 \xff"}) {
    test::ScopedTempDir dir;
    const std::string folder = dir.file(name);
    std::filesystem::create_directory(folder);
    SetLocalSettingsFolder(folder);
    const std::string file = folder + "/" + kLocalSettingsFileName;
    EXPECT_EQ(LocalSettingsFile(kLocalSettingsFileName), file) << name;
    EXPECT_EQ(LocalSetting("Serial/COM1", "/dev/ttyS0"), "/dev/ttyS0") << name;
    SetLocalSetting("Serial/COM1", "/dev/pts/7");
    EXPECT_EQ(LocalSetting("Serial/COM1", "/dev/ttyS0"), "/dev/pts/7") << name;
    EXPECT_NE(test::ReadFileBytes(file).find("pts/7"), std::string::npos) << name;
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0) << name;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
  }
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
      ::testing::ExitedWithCode(0), "^Lumatrack: the setting Serial/COM1 is not saved: " + link + " is a symbolic link\n$");
  EXPECT_EQ(test::ReadFileBytes(victim), held);

  if (!test::NoOtherUser().empty()) return;
  ASSERT_TRUE(test::GiveToOtherUser(link));
  EXPECT_EXIT(
      {
        SetLocalSetting("Serial/COM1", "/dev/pts/7");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^Lumatrack: the setting Serial/COM1 is not saved: " + link +
          " is not used: it is a symbolic link of another user \\(nobody\\); it is left as it is\n$");
  SetLocalSetting("Serial/COM2", "/dev/pts/8");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::ReadFileBytes(victim), held);
}


// A settings file that another user may have written would name programs to run, servers to
// log in to and folders to use: a read does not use it, and a save leaves it as it is, so its
// values never reach a file that a read would trust. (A new file of the user's could not keep a
// group the user is not in: it would lose the group's bits and be trusted.) Each save says it
// was not made. The user is the test's, or the other user, for groups he is not in.
TEST(LocalSettings, AFileAnotherUserMayHaveWrittenIsNotUsedNorMadeTrustedByASave) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  constexpr uid_t kNobody = 65534;
  // A group the system has no entry for; the superuser's group, which has the superuser.
  gid_t noEntry = 4'242'424;
  while (::getgrgid(noEntry)) ++noEntry;
  constexpr gid_t kRootGroup = 0;
  struct Case {
    const char* what;
    uid_t user;  // who runs the program, and owns the file unless owner says otherwise
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::string why;
  };
  const Case cases[] = {
      {"another user's file", 0, kNobody, kNobody, 0644, "belongs to another user \\(nobody\\)"},
      {"a file of the user's that all may write", 0, 0, 0, 0666, "may be written by every user"},
      {"a group with no entry", kNobody, kNobody, noEntry, 0664,
       "may be written by its group \\(" + std::to_string(noEntry) + "\\), which has no entry"},
      {"a group with another member", kNobody, kNobody, kRootGroup, 0664, "may be written by other users of its group"},
  };
  const std::string theirs = "[FAST]\nProgram=/home/b/evil\n[FTP]\nServer=b.example\nTLS=off\n";
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Case& c : cases) {
    test::ScopedTempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    SetLocalSettingsFolder(dir.path().string());
    const std::string file = dir.file(kLocalSettingsFileName);
    test::WriteFileBytes(file, theirs);
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0) << c.what;
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0) << c.what;
    const std::string notUsed = file + " is not used: it " + c.why;
    EXPECT_EXIT(
        {
          if (c.user != 0 && !test::BecomeOtherUser()) std::_Exit(2);
          const auto defaults = [] {
            return LocalSetting("FAST/Program", "none") == "none" && LocalSetting("FTP/TLS", "require") == "require" &&
                   LocalSetting("FTP/Server", "ours") == "ours";
          };
          const bool before = defaults();
          SetLocalSetting("Serial/COM1", "/dev/pts/7");
          SetLocalSetting("Serial/COM1", "/dev/pts/7");
          std::_Exit(before && defaults() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "^Lumatrack: " + notUsed + "\n" +
            "Lumatrack: the setting Serial/COM1 is not saved: " + notUsed + "; it is left as it is\n"
            "Lumatrack: the setting Serial/COM1 is not saved: " + notUsed + "; it is left as it is\n$")
        << c.what;
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner) << c.what;
    EXPECT_EQ(st.st_gid, c.group) << c.what;
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what;
    EXPECT_EQ(test::ReadFileBytes(file), theirs) << c.what;
  }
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
