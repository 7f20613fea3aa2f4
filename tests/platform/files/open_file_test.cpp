// A file is opened as far as it is trusted: any regular file the user chose; the program's own
// files only when they are this user's and no link; the files that steer the program only when
// no other user may have written them (a private group's members are this user alone), with
// one line naming a refused one; files of secrets only when no one else has any access. What
// the name holds is judged on the descriptor opened, even when it changes after the walk.

#include "platform/files/open_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/literal_pattern.h"
#include "support/other_user.h"
#include "support/race_step.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

constexpr gid_t kRootGroup = 0;
constexpr gid_t kNoGroup = 65534;  // the primary group of "nobody", and of others

std::string Opened(const std::string& path, FileCheck check, int flags = O_RDONLY) {
  const OpenedFile file = OpenFile(path, flags, check);
  if (file.ok()) return "opened";
  if (file.missing()) return "missing";
  return file.why.empty() ? "cannot open" : file.why;
}

TEST(OpenFile, EachCheckOpensWhatItTrusts) {
  test::ScopedTempDir dir;
  const auto file = [&dir](const char* name, mode_t mode) {
    test::WriteFileBytes(dir.file(name), name);
    ::chmod(dir.file(name).c_str(), mode);
  };
  file("private", 0600);
  file("plain", 0644);
  file("open to all", 0666);
  fs::create_symlink("plain", dir.file("link"));
  fs::create_directory(dir.file("folder"));
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* regular;
    const char* own;
    const char* steering;
    const char* secret;
  };
  const char* kOpenToOthers = "is open to other users (make it private: chmod 600)";
  const Case cases[] = {
      {"private", "opened", "opened", "opened", "opened"},
      {"plain", "opened", "opened", "opened", kOpenToOthers},
      {"open to all", "opened", "opened", "may be written by every user", kOpenToOthers},
      {"link", "opened", "is a symbolic link", "opened", kOpenToOthers},
      {"folder", "is not a regular file", "is not a regular file", "is not a regular file", "is not a regular file"},
      {"pipe", "is not a regular file", "is not a regular file", "is not a regular file", "is not a regular file"},
      {"missing", "missing", "missing", "missing", "missing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Opened(dir.file(c.name), FileCheck::Regular), c.regular) << c.name;
    EXPECT_EQ(Opened(dir.file(c.name), FileCheck::Own), c.own) << c.name;
    EXPECT_EQ(Opened(dir.file(c.name), FileCheck::Steering), c.steering) << c.name;
    EXPECT_EQ(Opened(dir.file(c.name), FileCheck::Private), c.secret) << c.name;
  }
  // The program's own files are made where nothing is, and never through a link.
  EXPECT_EQ(Opened(dir.file("made"), FileCheck::Own, O_WRONLY | O_CREAT | O_APPEND), "opened");
  EXPECT_TRUE(fs::is_regular_file(dir.file("made")));
  fs::create_symlink("nowhere", dir.file("dangling"));
  EXPECT_EQ(Opened(dir.file("dangling"), FileCheck::Own, O_WRONLY | O_CREAT | O_APPEND), "is a symbolic link");
  EXPECT_FALSE(fs::exists(dir.file("nowhere")));
  // A second name of another file of the user's is read through, but never written through.
  fs::create_hard_link(dir.file("plain"), dir.file("second name"));
  EXPECT_EQ(Opened(dir.file("second name"), FileCheck::Own), "opened");
  const char* kTwoNames = "has 2 names (hard links): what is written to it would change the file of another name";
  for (const int flags : {O_WRONLY | O_APPEND, O_WRONLY | O_CREAT | O_APPEND, O_RDWR})
    EXPECT_EQ(Opened(dir.file("second name"), FileCheck::Own, flags), kTwoNames) << flags;
  EXPECT_EQ(test::ReadFileBytes(dir.file("plain")), "plain");

  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << "files of others: " << why;
  // Writable by the group: trusted when the group is this user's alone (the superuser's group
  // has no other member here), not when others have it as their group.
  file("group mine", 0664);
  ASSERT_EQ(::chown(dir.file("group mine").c_str(), ::geteuid(), kRootGroup), 0);
  file("group shared", 0664);
  ASSERT_EQ(::chown(dir.file("group shared").c_str(), ::geteuid(), kNoGroup), 0);
  file("theirs", 0644);
  ASSERT_TRUE(test::GiveToOtherUser(dir.file("theirs")));
  fs::create_symlink("plain", dir.file("their link"));
  ASSERT_TRUE(test::GiveToOtherUser(dir.file("their link")));
  fs::create_directory(dir.file("real"));
  test::WriteFileBytes(dir.file("real/inner"), "inner");
  fs::create_symlink("real", dir.file("their folder"));
  ASSERT_TRUE(test::GiveToOtherUser(dir.file("their folder")));
  const std::string throughTheirFolder =
      "leads through " + dir.file("their folder") + ", which is a symbolic link of another user (nobody)";
  const Case others[] = {
      {"group mine", "opened", "opened", "opened", kOpenToOthers},
      {"group shared", "opened", "opened", "may be written by other users of its group", kOpenToOthers},
      {"theirs", "opened", "belongs to another user (nobody)", "belongs to another user (nobody)",
       "belongs to another user (nobody)"},
      {"their link", "opened", "is a symbolic link of another user (nobody)",
       "is a symbolic link of another user (nobody)", "is a symbolic link of another user (nobody)"},
      {"their folder/inner", "opened", throughTheirFolder.c_str(), throughTheirFolder.c_str(),
       throughTheirFolder.c_str()},
  };
  for (const Case& c : others) {
    EXPECT_EQ(Opened(dir.file(c.name), FileCheck::Regular), c.regular) << c.name;
    EXPECT_EQ(Opened(dir.file(c.name), FileCheck::Own), c.own) << c.name;
    EXPECT_EQ(Opened(dir.file(c.name), FileCheck::Private), c.secret) << c.name;
  }
  // A file that steers the program and is refused is named once on standard error.
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Case& c : others) {
    EXPECT_EXIT(
        {
          const bool asExpected = Opened(dir.file(c.name), FileCheck::Steering) == c.steering;
          Opened(dir.file(c.name), FileCheck::Steering);
          std::_Exit(asExpected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        std::string(c.steering) == "opened"
            ? std::string("^$")
            : "^" + test::Literally("Lumatrack: " + dir.file(c.name) + " is not used: it " + c.steering) + "\n$")
        << c.name;
  }
}

// The name changes after the walk and before the open: what it holds then is judged on the
// descriptor opened (another user's file is refused, a link is walked anew), never taken for
// what the walk saw.
TEST(OpenFile, ANameSwappedAfterTheWalkIsJudgedAsItIsThen) {
  test::ScopedTempDir dir;
  test::WriteFileBytes(dir.file("settings"), "mine");
  test::WriteFileBytes(dir.file("other"), "other");
  const std::string swapIn = dir.file("swap");
  bool swapped = false;
  const test::ScopedRaceStep race([&](RaceWindow window, const std::string&) {
    if (window != RaceWindow::BeforeOpen || swapped) return;
    swapped = true;
    fs::rename(swapIn, dir.file("settings"));
  });
  // A link of the user's own: walked anew and followed where the check follows links.
  fs::create_symlink("other", swapIn);
  const OpenedFile followed = OpenFile(dir.file("settings"), O_RDONLY, FileCheck::Steering);
  ASSERT_TRUE(swapped);
  ASSERT_TRUE(followed.ok());
  char byte = 0;
  ASSERT_EQ(::read(followed.fd.get(), &byte, 1), 1);
  EXPECT_EQ(byte, 'o');

  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::WriteFileBytes(swapIn, "theirs");
  ASSERT_TRUE(test::GiveToOtherUser(swapIn));
  swapped = false;
  fs::remove(dir.file("settings"));
  test::WriteFileBytes(dir.file("settings"), "mine");
  const OpenedFile theirs = OpenFile(dir.file("settings"), O_RDONLY, FileCheck::Own);
  ASSERT_TRUE(swapped);
  EXPECT_FALSE(theirs.ok());
  EXPECT_EQ(theirs.why, "belongs to another user (nobody)");
}

}  // namespace
}  // namespace lt
