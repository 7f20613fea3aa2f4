// The walk of names by descriptors finds what the system finds through the user's own links,
// refuses what the system would follow into another user's hands (a link of another user's,
// as the name or as a folder on the way), calls a loop a loop, and cannot be turned aside by a
// link swapped between its look at the link and its read of it.

#include "platform/files/resolved_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/other_user.h"
#include "support/race_step.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

bool SameFile(const struct stat& a, const std::string& path) {
  struct stat b {};
  return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

TEST(ResolvedPath, FindsWhatTheSystemFindsThroughLinksOfTheUsersOwn) {
  test::ScopedTempDir dir;
  fs::create_directories(dir.file("a/b"));
  test::WriteFileBytes(dir.file("a/b/file"), "file");
  fs::create_symlink("a/b/file", dir.file("rel"));
  fs::create_symlink(dir.file("a/b/file"), dir.file("abs"));
  fs::create_symlink("..", dir.file("a/up"));
  fs::create_symlink(".", dir.file("dot"));
  fs::create_symlink("a/b", dir.file("folder"));
  for (const char* name : {"rel", "abs", "folder/file", "a/up/a/b/file", "dot/dot/rel", "./a/../a/b/file", "a//b/file"}) {
    const ResolvedPath at = ResolvePath(name, TargetLink::Follow);
    ASSERT_TRUE(at.ok()) << name << ": " << at.RefusalText();
    ASSERT_TRUE(at.exists()) << name;
    EXPECT_TRUE(S_ISREG(at.status.st_mode)) << name;
    EXPECT_TRUE(SameFile(at.status, name)) << name;
    EXPECT_EQ(at.name, "file") << name;
  }
  // Where the links of a name lead, for the messages that name the file written.
  EXPECT_EQ(ResolvePath(dir.file("rel"), TargetLink::Follow).path, dir.file("a/b/file"));
  EXPECT_EQ(ResolvePath("a/b/file", TargetLink::Follow).path, "a/b/file");
  // The program's own files: the link at the name is what the name holds.
  const ResolvedPath link = ResolvePath("rel", TargetLink::Replace);
  ASSERT_TRUE(link.ok());
  EXPECT_TRUE(S_ISLNK(link.status.st_mode));
  EXPECT_EQ(link.name, "rel");

  // Nothing at the last name: a writer makes it in the folder found; a way that ends early is
  // unreachable, with the system's reason.
  const ResolvedPath fresh = ResolvePath("folder/new", TargetLink::Follow);
  EXPECT_TRUE(fresh.ok());
  EXPECT_FALSE(fresh.exists());
  EXPECT_EQ(fresh.name, "new");
  struct stat held {};
  ASSERT_EQ(::fstat(fresh.folder.get(), &held), 0);
  EXPECT_TRUE(SameFile(held, dir.file("a/b")));
  struct Case {
    const char* name;
    PathRefusal refusal;
    int error;
  };
  for (const Case& c : {Case{"missing/new", PathRefusal::Unreachable, ENOENT},
                        Case{"a/b/file/new", PathRefusal::Unreachable, ENOTDIR},
                        Case{"a/b", PathRefusal::NotRegular, 0}, Case{"folder", PathRefusal::NotRegular, 0},
                        Case{"rel/", PathRefusal::Unreachable, ENOTDIR}, Case{"/", PathRefusal::NotRegular, 0}}) {
    const ResolvedPath at = ResolvePath(c.name, TargetLink::Follow);
    EXPECT_EQ(at.refusal, c.refusal) << c.name;
    EXPECT_EQ(at.error, c.error) << c.name;
  }
  EXPECT_EQ(ResolvePath("a/b", TargetLink::Follow).RefusalText(), "a/b: The chosen name is not a regular file");
}

// Each part is opened by open_tree without a clone of the tree (so an automount point on the
// way is mounted, which an open for reference alone leaves be), and it holds what O_PATH would:
// a link as the link itself. Where the call is missing, or filtered out, the walk opens the
// parts as O_PATH does and finds the same.
struct OpenTreeCalls {
  static inline int calls = 0;
  static inline bool otherFlags = false;
  static int Counted(int folder, const char* name, unsigned flags) {
    ++calls;
    otherFlags = otherFlags || flags != (AT_SYMLINK_NOFOLLOW | OPEN_TREE_CLOEXEC);
    return static_cast<int>(::syscall(SYS_open_tree, folder, name, flags));
  }
  static int Missing(int, const char*, unsigned) {
    ++calls;
    errno = ENOSYS;
    return -1;
  }
  // As a filter of the system calls refuses it.
  static int Filtered(int, const char*, unsigned) {
    ++calls;
    errno = EPERM;
    return -1;
  }
};

TEST(ResolvedPath, EachPartIsOpenedByOpenTreeOrAsOPathWhereItIsMissing) {
  test::ScopedTempDir dir;
  fs::create_directories(dir.file("a/b"));
  test::WriteFileBytes(dir.file("a/b/file"), "file");
  fs::create_symlink("a/b", dir.file("folder"));
  fs::create_symlink("folder/file", dir.file("link"));
  fs::create_symlink("nowhere", dir.file("a/dangling"));
  for (const OpenTreeCall call : {&OpenTreeCalls::Counted, &OpenTreeCalls::Missing, &OpenTreeCalls::Filtered}) {
    const OpenTreeCall before = SetOpenTreeCall(call);
    OpenTreeCalls::calls = 0;
    const ResolvedPath file = ResolvePath(dir.file("link"), TargetLink::Follow);
    ASSERT_TRUE(file.ok() && file.exists()) << file.RefusalText();
    EXPECT_TRUE(SameFile(file.status, dir.file("a/b/file")));
    EXPECT_EQ(file.path, dir.file("a/b/file"));
    const ResolvedPath link = ResolvePath(dir.file("link"), TargetLink::Replace);
    ASSERT_TRUE(link.exists());
    EXPECT_TRUE(S_ISLNK(link.status.st_mode));
    char target[64] = {};
    EXPECT_EQ(::readlinkat(link.entry.get(), "", target, sizeof target - 1), 11);
    EXPECT_STREQ(target, "folder/file");
    EXPECT_TRUE(S_ISLNK(ResolvePath(dir.file("a/dangling"), TargetLink::Replace).status.st_mode));
    const ResolvedPath fresh = ResolvePath(dir.file("folder/new"), TargetLink::Follow);
    EXPECT_TRUE(fresh.ok() && !fresh.exists());
    EXPECT_EQ(ResolvePath(dir.file("a/b/file/new"), TargetLink::Follow).error, ENOTDIR);
    EXPECT_GT(OpenTreeCalls::calls, 0);
    EXPECT_FALSE(OpenTreeCalls::otherFlags);
    SetOpenTreeCall(before);
  }
}

// A chain of 40 links is followed and one of 41 refused, as the system does; a loop is
// called a loop, and a link met twice on a way that goes on is none.
TEST(ResolvedPath, FortyLinksAreFollowedAndALoopIsCalledALoop) {
  test::ScopedTempDir dir;
  test::WriteFileBytes(dir.file("file"), "file");
  fs::create_symlink("file", dir.file("l0"));
  for (int k = 1; k <= kMaxLinksFollowed; ++k)
    fs::create_symlink("l" + std::to_string(k - 1), dir.file("l" + std::to_string(k)));
  const std::string forty = "l" + std::to_string(kMaxLinksFollowed - 1);
  const std::string fortyOne = "l" + std::to_string(kMaxLinksFollowed);
  EXPECT_TRUE(ResolvePath(forty, TargetLink::Follow).ok());
  EXPECT_GE(::open(forty.c_str(), O_RDONLY | O_CLOEXEC), 0) << "the system follows 40";
  const ResolvedPath tooMany = ResolvePath(fortyOne, TargetLink::Follow);
  EXPECT_EQ(tooMany.refusal, PathRefusal::TooManyLinks);
  EXPECT_EQ(tooMany.RefusalText(), fortyOne + ": The chosen name leads through more than 40 symbolic links");
  EXPECT_LT(::open(fortyOne.c_str(), O_RDONLY | O_CLOEXEC), 0) << "the system refuses 41";
  EXPECT_EQ(errno, ELOOP);

  fs::create_symlink("loop b", dir.file("loop a"));
  fs::create_symlink("loop a", dir.file("loop b"));
  fs::create_symlink("self", dir.file("self"));
  fs::create_directory(dir.file("x"));
  fs::create_symlink("..", dir.file("x/up"));
  fs::create_symlink("x/up/x/up/loop a", dir.file("far"));
  for (const char* name : {"loop a", "self", "far"}) {
    const ResolvedPath loop = ResolvePath(name, TargetLink::Follow);
    EXPECT_EQ(loop.refusal, PathRefusal::LinkLoop) << name;
    EXPECT_EQ(loop.RefusalText(), std::string(name) + ": The symbolic links of the chosen name form a loop");
  }
  fs::create_symlink(".", dir.file("x/here"));
  test::WriteFileBytes(dir.file("x/f"), "f");
  EXPECT_TRUE(ResolvePath("x/here/here/up/x/up/x/f", TargetLink::Follow).ok());
}

// B's link anywhere on the way could lead to any file or folder A may write: refused, naming
// that link (not A's own link that led to it) and its owner. Refused as the name itself too,
// even where the link itself would be replaced.
TEST(ResolvedPath, ALinkOfAnotherUserOnTheWayIsRefusedAndNamed) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::ScopedTempDir dir;
  fs::create_directories(dir.file("project"));
  fs::create_directories(dir.file("recordings"));
  test::WriteFileBytes(dir.file("recordings/latest.kvx"), "A's recording");
  fs::create_symlink("../recordings", dir.file("project/out"));
  ASSERT_TRUE(test::GiveToOtherUser(dir.file("project/out")));
  fs::create_symlink("project/out/latest.kvx", dir.file("latest.kvx"));
  fs::create_symlink("recordings/latest.kvx", dir.file("theirs"));
  ASSERT_TRUE(test::GiveToOtherUser(dir.file("theirs")));
  fs::create_symlink("theirs", dir.file("mine"));
  struct Case {
    const char* name;
    TargetLink mode;
    const char* link;
  };
  for (const Case& c : {Case{"latest.kvx", TargetLink::Follow, "project/out"},
                        Case{"project/out/latest.kvx", TargetLink::Follow, "project/out"},
                        Case{"project/out/latest.kvx", TargetLink::Replace, "project/out"},
                        Case{"mine", TargetLink::Follow, "theirs"}, Case{"theirs", TargetLink::Follow, "theirs"},
                        Case{"theirs", TargetLink::Replace, "theirs"}}) {
    const ResolvedPath at = ResolvePath(dir.file(c.name), c.mode);
    EXPECT_EQ(at.refusal, PathRefusal::OthersLink) << c.name;
    EXPECT_EQ(at.RefusalText(), dir.file(c.link) + ": The name is a symbolic link owned by another user (nobody)")
        << c.name;
  }
  // A link of the user's own at the name of one of the program's files is itself replaced, so
  // what lies beyond it does not matter.
  EXPECT_TRUE(ResolvePath(dir.file("mine"), TargetLink::Replace).ok());
}

// Links of the superuser (such as those the system itself keeps) are followed like one's own.
TEST(ResolvedPath, TheSuperusersLinksAreFollowedForAnyUser) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::ScopedTempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  fs::create_directory(dir.file("real"));
  test::WriteFileBytes(dir.file("real/file"), "file");
  fs::create_symlink("real", dir.file("link"));
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (!test::BecomeOtherUser()) std::_Exit(2);
        const ResolvedPath at = ResolvePath(dir.file("link/file"), TargetLink::Follow);
        std::_Exit(at.ok() && at.exists() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The owner of a link is judged on the link then read: a link swapped in between (another
// user's, leading elsewhere) is not what the walk reads, so it leads where the link judged led.
TEST(ResolvedPath, ALinkSwappedAfterItsOwnerWasJudgedIsNotTheOneRead) {
  test::ScopedTempDir dir;
  fs::create_directory(dir.file("inner"));
  test::WriteFileBytes(dir.file("inner/file"), "mine");
  test::WriteFileBytes(dir.file("victim"), "victim");
  fs::create_symlink("inner/file", dir.file("link"));
  int swaps = 0;
  const test::ScopedRaceStep race([&](RaceWindow window, const std::string& name) {
    if (window != RaceWindow::LinkJudged || name != dir.file("link")) return;
    ++swaps;
    fs::create_symlink("victim", dir.file("swap"));
    if (test::NoOtherUser().empty()) test::GiveToOtherUser(dir.file("swap"));
    fs::rename(dir.file("swap"), dir.file("link"));
  });
  const ResolvedPath at = ResolvePath(dir.file("link"), TargetLink::Follow);
  ASSERT_EQ(swaps, 1);
  ASSERT_TRUE(at.ok());
  EXPECT_TRUE(SameFile(at.status, dir.file("inner/file")));
  EXPECT_EQ(at.path, dir.file("inner/file"));
  EXPECT_EQ(fs::read_symlink(dir.file("link")), "victim") << "the swap happened";
}

}  // namespace
}  // namespace lt
