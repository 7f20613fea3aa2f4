#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/local_settings.h"
#include "recordings/directories.h"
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

}  // namespace
}  // namespace lt
