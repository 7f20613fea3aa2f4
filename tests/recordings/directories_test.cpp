#include <gtest/gtest.h>

#include <filesystem>

#include "platform/local_settings.h"
#include "recordings/directories.h"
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

TEST_F(DirectoriesTest, AFailedChangeLeavesTheCurrentDirectory) {
  InitDirectories();
  Directory.DataDirectory = program_.file("missing");
  ChdirDataDir();
  EXPECT_EQ(fs::current_path(), program_.path());
}

}  // namespace
}  // namespace lt
