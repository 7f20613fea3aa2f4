// A working folder is private, lives as long as its object, and is removed by a later
// start only when the run that made it has ended and it holds nothing but working files.

#include "recordings/files/work_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/race_step.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

class WorkFolders : public ::testing::Test {
protected:

  // A folder as an ended run leaves it: mode 0700, with the files named.
  std::string Ended(const std::string& name, std::initializer_list<const char*> files, mode_t mode = 0700) {
    const std::string folder = dir_.file(name);
    fs::create_directory(folder);
    for (const char* file : files) test::WriteFileBytes(folder + "/" + file, "patient data");
    ::chmod(folder.c_str(), mode);
    return folder;
  }

  test::ScopedTempDir dir_;
  test::ScopedEnv tmpdir_{"TMPDIR", dir_.path().string()};
};

TEST_F(WorkFolders, AFolderIsPrivateAndGoesWithItsObject) {
  std::string path;
  {
    const PrivateWorkFolder work;
    ASSERT_TRUE(work.ok());
    path = work.path();
    EXPECT_EQ(fs::path(path).parent_path(), dir_.path());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
    test::WriteFileBytes(work.path() + "/" + kDataWorkingFile, "data");
  }
  EXPECT_FALSE(fs::exists(path));

  const test::ScopedEnv gone("TMPDIR", dir_.file("gone"));
  EXPECT_FALSE(PrivateWorkFolder().ok());
}

TEST_F(WorkFolders, OnlyTheFoldersOfEndedRunsAreRemoved) {
  const std::string ended = Ended("lumatrack-Ab12Cd", {kDataWorkingFile, kHeadersWorkingFile});
  const std::string empty = Ended("lumatrack-Zz99Yy", {});
  const std::string otherFiles = Ended("lumatrack-Xy34Zw", {kDataWorkingFile, "notes.txt"});
  const std::string open = Ended("lumatrack-Qq11Rr", {kDataWorkingFile}, 0755);
  const std::string otherName = Ended("lumatrack-irda", {});
  const std::string tests = Ended("lumatrack-test-Ab12Cd", {kDataWorkingFile});
  fs::create_symlink(ended, dir_.file("lumatrack-Li12nk"));
  const PrivateWorkFolder live;
  ASSERT_TRUE(live.ok());
  test::WriteFileBytes(live.path() + "/" + kDataWorkingFile, "in use");

  EXPECT_EQ(RemoveEndedWorkFolders(), 2);
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_FALSE(fs::exists(empty));
  for (const std::string& kept : {otherFiles, open, otherName, tests, live.path()}) EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_TRUE(fs::is_symlink(dir_.file("lumatrack-Li12nk")));
  EXPECT_EQ(test::ReadFileBytes(live.path() + "/" + kDataWorkingFile), "in use");
}


// A leftover is judged and then removed: a folder of the user's put in its place in between
// (in a temporary folder others may write) loses nothing; only the files of the leftover
// judged go.
TEST_F(WorkFolders, AFolderSwappedInBeforeTheRemovalLosesNothing) {
  const std::string ended = Ended("lumatrack-Ab12Cd", {kDataWorkingFile, kHeadersWorkingFile});
  const std::string mine = Ended("lumatrack-Mi12ne", {kDataWorkingFile, kHeadersWorkingFile}, 0755);
  int swaps = 0;
  const test::ScopedRaceStep race([&](RaceWindow window, const std::string& name) {
    if (window != RaceWindow::BeforeRemove || name != ended) return;
    ++swaps;
    fs::rename(ended, dir_.file("moved"));
    fs::rename(mine, ended);
  });
  EXPECT_EQ(RemoveEndedWorkFolders(), 0);
  EXPECT_EQ(swaps, 1);
  EXPECT_EQ(test::ReadFileBytes(ended + "/" + kDataWorkingFile), "patient data");
  EXPECT_EQ(test::ReadFileBytes(ended + "/" + kHeadersWorkingFile), "patient data");
  EXPECT_TRUE(fs::is_empty(dir_.file("moved")));
}

}  // namespace
}  // namespace lt
