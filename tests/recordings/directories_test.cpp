#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/files/private_folder.h"
#include "platform/files/unused_program_files.h"
#include "platform/local_settings.h"
#include "recordings/app_settings.h"
#include "recordings/decode/pvt_file.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "support/other_user.h"
#include "support/race_step.h"
#include "support/scoped_env.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

class DirectoriesTest : public ::testing::Test {
protected:
  ~DirectoriesTest() override { Directory = TDirectory{}; }
  test::ScopedTempDir program_;
};

TEST_F(DirectoriesTest, FirstStartMakesTheWorkingFolderBothDirectoriesAndWritesDDtxt) {
  InitDirectories();
  EXPECT_EQ(Directory.ProgramDirectory, program_.path().string());
  EXPECT_EQ(Directory.DataDirectory, program_.path().string());
  EXPECT_EQ(test::ReadFileBytes(program_.file(kDataDirFileName)), program_.path().string());
  // The settings of our own live beside it.
  SetLocalSetting("Test/Key", "value");
  EXPECT_TRUE(fs::exists(program_.file(kLocalSettingsFileName)));
}

TEST_F(DirectoriesTest, AChosenFileMakesItsFolderTheDataDirectoryAcrossRestarts) {
  InitDirectories();
  // A folder whose path is far longer than 99 characters is kept whole.
  const fs::path data = program_.path() / std::string(60, 'a') / std::string(60, 'b');
  fs::create_directories(data);
  SetDataDirFromCwd((data / "recording.kvx").string());
  EXPECT_EQ(fs::current_path(), program_.path());
  EXPECT_EQ(test::ReadFileBytes(program_.file(kDataDirFileName)), data.string());

  Directory = TDirectory{};
  InitDirectories();
  EXPECT_EQ(Directory.DataDirectory, data.string());
  ChdirDataDir();
  EXPECT_EQ(fs::current_path(), data);
  ChdirProgramDir();
  EXPECT_EQ(fs::current_path(), program_.path());
}

TEST_F(DirectoriesTest, TheCurrentDirectoryBecomesTheDataDirectory) {
  InitDirectories();
  fs::create_directory(program_.file("data"));
  fs::current_path(program_.file("data"));
  SetDataDirFromCwd();
  EXPECT_EQ(Directory.DataDirectory, program_.file("data"));
  EXPECT_EQ(fs::current_path(), program_.path());
}

TEST_F(DirectoriesTest, ARememberedFolderThatIsGoneOrALineEndFallsBackOrIsDropped) {
  test::WriteFileBytes(program_.file(kDataDirFileName), program_.file("gone"));
  InitDirectories();
  EXPECT_EQ(Directory.DataDirectory, program_.path().string());

  fs::create_directory(program_.file("data"));
  test::WriteFileBytes(program_.file(kDataDirFileName), program_.file("data") + "\r\n");
  InitDirectories();
  EXPECT_EQ(Directory.DataDirectory, program_.file("data"));
}

// A "DD.txt" that is no regular file or longer than a path can be is not read: the
// program directory serves for this run and the file is left as it is. Start-up never
// waits on a pipe nor reads an endless device.
TEST_F(DirectoriesTest, ADDtxtThatIsNoPathIsRefusedWithItsReason) {
  const std::string dd = program_.file(kDataDirFileName);
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", dd); }, "The chosen name is not a regular file"},
      {"a folder", [&] { fs::create_directory(dd); }, "The chosen name is not a regular file"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(dd.c_str(), 0600), 0); }, "The chosen name is not a regular file"},
      {"longer than a path", [&] { test::WriteFileBytes(dd, std::string(PATH_MAX + 2, 'a')); },
       "The file is larger than its format allows"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dd);
    c.make();
    test::ScriptedUi ui;
    ui.expectMessage(std::string("DD.txt is not used: ") + c.reason);
    InitDirectories();
    EXPECT_EQ(Directory.DataDirectory, program_.path().string()) << c.what;
    // Choosing a file later rewrites a regular file and writes into nothing else.
    const bool regular = fs::is_regular_file(fs::symlink_status(dd));
    SetDataDirFromCwd(program_.file("recording.kvx"));
    if (regular) {
      EXPECT_EQ(test::ReadFileBytes(dd), program_.path().string()) << c.what;
    } else {
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(dd))) << c.what;
    }
  }
}

TEST_F(DirectoriesTest, AFailedChangeLeavesTheCurrentDirectory) {
  InitDirectories();
  Directory.DataDirectory = program_.file("missing");
  ChdirDataDir();
  EXPECT_EQ(fs::current_path(), program_.path());
}


// In a shared program folder, "DD.txt", "LumatrackConfig.ini" and "LumatrackLocal.ini" that
// another user made would choose where recordings go, which port is opened and which programs
// run: they are not used, the defaults stand, and one line for each names it and why, on
// standard error and (once the log opens) in the log. The user's own files written by an
// earlier run under a private group, which may write them, are used as ever.
TEST_F(DirectoriesTest, ProgramFilesOfAnotherUserAreNotUsedAndTheLogSaysWhy) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  fs::create_directory(program_.file("elsewhere"));
  test::WriteFileBytes(program_.file(kDataDirFileName), program_.file("elsewhere"));
  std::string settings(kSettingsRecordSize, '\0');
  settings[0] = static_cast<char>(kSettingsVersion);
  settings[248] = 3;  // COM4
  test::WriteFileBytes(program_.file(kSettingsFileName), settings);
  test::WriteFileBytes(program_.file(kLocalSettingsFileName), "[FAST]\nProgram=/home/b/evil\n");
  std::string lines;
  for (const char* name : {kDataDirFileName, kSettingsFileName, kLocalSettingsFileName}) {
    ASSERT_TRUE(test::GiveToOtherUser(program_.file(name)));
    lines += "Lumatrack: " + program_.file(name) + " is not used: it belongs to another user \\(nobody\\)\n";
  }
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        // As at start-up, the lines wait for the log: a log opened by an earlier test of this
        // process (and gone since) would take them instead.
        SetUnusedProgramFilesLog(nullptr);
        InitDirectories();
        LoadSettings(AppSettings);
        const bool defaults = Directory.DataDirectory == program_.path().string() && SelectedCommPort == -1 &&
                              LocalSetting("FAST/Program", "none") == "none";
        DebugLog.Open("DebugLog", 2);
        const std::string log = test::ReadFileBytes(program_.file("DebugLog.TXT"));
        bool logged = true;
        for (const char* name : {kDataDirFileName, kSettingsFileName, kLocalSettingsFileName})
          logged = logged && log.find("Level 1: Lumatrack: " + program_.file(name) + " is not used: it belongs to "
                                      "another user (nobody)\n") != std::string::npos;
        std::_Exit(defaults && logged ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^" + lines + "$");
  // The files stay as they were.
  EXPECT_EQ(test::ReadFileBytes(program_.file(kSettingsFileName)), settings);

  for (const char* name : {kDataDirFileName, kSettingsFileName}) {
    ASSERT_EQ(::chown(program_.file(name).c_str(), ::geteuid(), 0), 0);
    ::chmod(program_.file(name).c_str(), 0664);
  }
  EXPECT_EXIT(
      {
        InitDirectories();
        LoadSettings(AppSettings);
        std::_Exit(Directory.DataDirectory == program_.file("elsewhere") && SelectedCommPort == 3 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
}

// Started in a group program folder (2775, as a shared install's or a lab's) by a user whose
// umask is 002, the usual one where each user has a group of his own, the program makes every
// file there so that no other member of the group may write it: the next start uses them all,
// and saves to them again.
TEST_F(DirectoriesTest, FilesTheProgramMakesInAGroupFolderAreUsedAtTheNextStart) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = test::MakeGroupProgramFolder(program_.path().string(), "").folder;
  const std::string data = folder + "/data";
  fs::create_directory(data);
  const auto start = [&] {
    ::umask(002);
    if (::chdir(folder.c_str()) != 0) std::_Exit(2);
    SetUnusedProgramFilesLog(nullptr);
    InitDirectories();
    LoadSettings(AppSettings);
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        start();
        DebugLog.Open("DebugLog", 2);
        SetDataDirFromCwd(data + "/night.kvx");
        AppSettings.CommPort = 3;
        SaveSettings(AppSettings);
        SetLocalSetting("Serial/COM1", "/dev/pts/7");
        PvtFileCreate();
        PvtFileWriteTrialEnd();
        DebugLog.Log("first start", 1);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^$");
  std::set<std::string> made;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    made.insert(name);
    struct stat st {};
    ASSERT_EQ(::stat(entry.path().c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & (S_IWGRP | S_IWOTH), 0u) << name << " is open to others' writes: " << std::oct
                                                     << (st.st_mode & 07777);
  }
  for (const std::string name : {kDataDirFileName, kSettingsFileName, kLocalSettingsFileName, "DebugLog.TXT",
                                 kPvtFileName})
    EXPECT_TRUE(made.contains(name)) << name << " was not made";
  EXPECT_EXIT(
      {
        start();
        const bool used = Directory.DataDirectory == data && SelectedCommPort == 3 &&
                          LocalSetting("Serial/COM1", "") == "/dev/pts/7";
        SetLocalSetting("Serial/COM2", "/dev/pts/8");
        std::_Exit(used && LocalSetting("Serial/COM2", "") == "/dev/pts/8" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
}

// A run killed while it read or set a setting leaves the private copy Qt's settings class worked
// on; the next start removes the copies of ended runs of this user's, and nothing else.
TEST_F(DirectoriesTest, TheStartRemovesTheSettingsCopiesOfEndedRuns) {
  const std::string tmp = program_.file("tmp");
  fs::create_directory(tmp);
  const test::ScopedEnv tmpdir("TMPDIR", tmp);
  InitDirectories();
  SetLocalSetting("Serial/COM1", "/dev/ttyUSB0");
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        SetRaceStep([](RaceWindow window, const std::string&) {
          if (window == RaceWindow::FolderMade) ::raise(SIGKILL);
        });
        LocalSetting("Serial/COM1", "");
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  ASSERT_FALSE(fs::is_empty(tmp)) << "the killed run left no copy";
  const auto copy = [&](const std::string& name, const std::string& file, fs::perms perms = fs::perms::owner_all) {
    fs::create_directory(tmp + "/" + name);
    test::WriteFileBytes(tmp + "/" + name + "/" + file, "[Serial]\nCOM1=/dev/ttyUSB0\n");
    fs::permissions(tmp + "/" + name, perms);
  };
  copy("Lumatrack-Ab12Cd", kLocalSettingsFileName);
  copy("Lumatrack-Xy34Zw", "notes.txt");
  copy("Lumatrack-Qq11Rr", kLocalSettingsFileName, fs::perms::owner_all | fs::perms::group_read);
  copy("Lumatrack-longer-name", kLocalSettingsFileName);
  const PrivateFolder live("Lumatrack-");  // a copy a running program works on
  ASSERT_TRUE(live.ok());
  test::WriteFileBytes(live.path() + "/" + kLocalSettingsFileName, "[Serial]\n");
  RemoveLeftoversOfEndedRuns();
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(tmp)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"Lumatrack-Xy34Zw", "Lumatrack-Qq11Rr", "Lumatrack-longer-name",
                                         fs::path(live.path()).filename()}));
}

}  // namespace
}  // namespace lt
