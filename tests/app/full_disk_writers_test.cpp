// The application's own writers on a full disk, and pointed at a name that is no file or at
// a link: each says it failed (or, onto a link of the user's own, saves where it leads), and
// the file it was to replace stays whole.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/windows/block_summary_window.h"
#include "app/windows/json_export_form.h"
#include "app/windows/text_export_form.h"
#include "app_fixture.h"
#include "support/other_user.h"
#include "support/small_file_system.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

class AppWriters : public test::AppTest {
protected:
  AppWriters() { MakeRecording({{"ZCM", 8, std::vector<float>(500, 3.0f)}, {"PIM", 14, std::vector<float>(500, 4.0f)}}); }
  ~AppWriters() override { BlockSummary().close(); }
};

TEST_F(AppWriters, OnAFullDiskEachKeepsTheOldFileAndReportsFailure) {
  const test::SmallFileSystem disk(128 * 1024);
  if (!disk.ok()) GTEST_SKIP() << "no full disk to test with: " << disk.why();
  struct Case {
    const char* file;
    std::function<bool()> write;  // true when it reported success
  };
  const auto noSpace = [&disk](const char* file) {
    return "Could not write " + disk.file(file) + ": " + std::strerror(ENOSPC);
  };
  const Case cases[] = {
      {"export.txt",
       [&] {
         ui_.expectMessage("File Exists... Overwrite?", mrYes).expectMessage(noSpace("export.txt"));
         return SaveTextFile(disk.file("export.txt"), 1);
       }},
      {"export.JSON",
       [&] {
         ui_.expectMessage("File Exists... Overwrite?", mrYes).expectMessage(noSpace("export.JSON"));
         return WriteJsonFile(disk.file("export.JSON"), 1);
       }},
      {kSleepHistoryFileName,
       [&] {
         fs::current_path(disk.path());
         services_.ShowBlockSummary();
         fs::current_path(dir_.path());
         return Log().find(std::string("Could not Write File ") + kSleepHistoryFileName) == std::string::npos;
       }},
  };
  const std::string old(2000, 'o');
  for (const Case& c : cases) {
    test::ExpectFullDiskKeepsOldFile(disk, c.file, old, [&] {
      const bool reported = c.write();
      EXPECT_TRUE(ui_.scriptDone()) << c.file;
      return reported;
    });
  }
}

TEST_F(AppWriters, ExportsRefuseAPipeAtOnce) {
  const std::string pipe = File("export.txt");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ui_.expectMessage(pipe + ": The chosen name is not a regular file").expectMessage("File Saving Aborted");
  EXPECT_FALSE(SaveTextFile(pipe, 1));
  ui_.expectMessage(pipe + ": The chosen name is not a regular file").expectMessage("File Saving Aborted");
  EXPECT_FALSE(WriteJsonFile(pipe, 1));
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// An export onto a link of the user's own (current.txt -> study/p1.txt) replaces the file
// it leads to and keeps the link; onto a link of another user's it is refused before
// anything is written.
TEST_F(AppWriters, ExportsFollowALinkOfTheUsersOwnAndRefuseAnotherUsers) {
  fs::create_directory(File("study"));
  test::WriteFileBytes(File("study/p1.txt"), "old");
  fs::create_symlink("study/p1.txt", File("current.txt"));
  ui_.expectMessage("File Exists... Overwrite?", mrYes);
  ASSERT_TRUE(SaveTextFile(File("current.txt"), 1));
  EXPECT_TRUE(fs::is_symlink(File("current.txt")));
  EXPECT_NE(test::ReadFileBytes(File("study/p1.txt")).find("ZCM,PIM"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(File("study")), fs::directory_iterator()), 1);

  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  const std::string theirs = File("theirs.txt");
  fs::create_symlink("study/p1.txt", theirs);
  ASSERT_TRUE(test::GiveToOtherUser(theirs));
  const std::string held = test::ReadFileBytes(File("study/p1.txt"));
  ui_.expectMessage(theirs + ": The name is a symbolic link owned by another user (nobody)")
      .expectMessage("File Saving Aborted");
  EXPECT_FALSE(SaveTextFile(theirs, 1));
  EXPECT_TRUE(fs::is_symlink(theirs));
  EXPECT_EQ(test::ReadFileBytes(File("study/p1.txt")), held);
}

}  // namespace
}  // namespace lt
