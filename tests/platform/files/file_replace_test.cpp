// A file is replaced whole or not at all: its temporary is private, unguessable, never
// blocked by a name already there, and removed on failure; names that are no regular file
// are refused at once, and so are links of another user's. Links of the user's own are
// followed for the files the user chose.

#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/other_user.h"
#include "support/race_step.h"
#include "support/repeated_names.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

// Names of the folder's entries, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

class ScopedUmask {
public:
  explicit ScopedUmask(mode_t mask) : before_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(before_); }

private:
  mode_t before_;
};

// A file the user chose gets the umask's mode when new and keeps its own when replaced; a file
// of the program's own gives no write to group or others either way, so that in a group program
// folder under a umask of 002 no other member may write it and the next start uses it.
TEST(FileReplace, ANewFileGetsTheUsualModeAReplacedOneKeepsItsOwnAndNoProgramFileIsWritableByOthers) {
  struct Case {
    const char* what;
    mode_t umask;
    mode_t old;  // 0: no file there
    TargetLink link;
    mode_t mode;
  };
  const Case cases[] = {
      {"a new file of the user's", 027, 0, TargetLink::Follow, 0640},
      {"a new file of the user's, group umask", 002, 0, TargetLink::Follow, 0664},
      {"a file of the user's open to the group", 027, 0664, TargetLink::Follow, 0664},
      {"a file of the user's only the user may write", 027, 0200, TargetLink::Follow, 0200},
      {"a new program file, group umask", 002, 0, TargetLink::Replace, 0644},
      {"a new program file, no umask", 0, 0, TargetLink::Replace, 0644},
      {"a new program file, private umask", 077, 0, TargetLink::Replace, 0600},
      {"a program file open to the group", 027, 0664, TargetLink::Replace, 0644},
      {"a program file open to all", 027, 0666, TargetLink::Replace, 0644},
      {"a program file the group may read", 002, 0640, TargetLink::Replace, 0640},
      {"a program file only the user may write", 002, 0200, TargetLink::Replace, 0200},
  };
  for (const Case& c : cases) {
    test::ScopedTempDir dir;
    const ScopedUmask mask(c.umask);
    const std::string file = dir.file("file");
    if (c.old != 0) {
      test::WriteFileBytes(file, "old");
      ::chmod(file.c_str(), c.old);
    }
    ASSERT_TRUE(ReplaceFile(file, "newer", nullptr, c.link)) << c.what;
    EXPECT_EQ(test::ReadFileBytes(file), "newer") << c.what;
    EXPECT_EQ(ModeOf(file), c.mode) << c.what;
  }
  // A bare name is replaced in the current folder.
  test::ScopedTempDir dir;
  ASSERT_TRUE(ReplaceFile("bare", "here"));
  EXPECT_EQ(test::ReadFileBytes(dir.file("bare")), "here");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"bare"}));
}

TEST(FileReplace, TheTargetIsUntouchedUntilCommitAndTheTemporaryIsPrivateAndGoesWhenNotCommitted) {
  test::ScopedTempDir dir;
  test::WriteFileBytes(dir.file("target"), "old");
  {
    FileReplacement file(dir.file("target"));
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file.Write("half"));
    const std::vector<std::string> names = Entries(dir.path());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[0].starts_with(kTemporaryPrefix)) << names[0];
    EXPECT_EQ(names[0].size(), kTemporaryPrefix.size() + 12);
    EXPECT_EQ(ModeOf(dir.file(names[0])), 0600u);
    EXPECT_EQ(test::ReadFileBytes(dir.file("target")), "old");
  }
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"target"});
  EXPECT_EQ(test::ReadFileBytes(dir.file("target")), "old");

  // A writer that prints.
  FileReplacement printed(dir.file("target"));
  std::FILE* stream = printed.stream();
  ASSERT_NE(stream, nullptr);
  std::fputs("printed", stream);
  ASSERT_TRUE(printed.Commit());
  EXPECT_EQ(test::ReadFileBytes(dir.file("target")), "printed");
  EXPECT_FALSE(printed.Commit());

  std::string failure;
  EXPECT_FALSE(ReplaceFile(dir.file("no such folder/target"), "x", &failure));
  EXPECT_EQ(failure, "Could not create a new file beside " + dir.file("no such folder/target") + ": " +
                         std::strerror(ENOENT));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"target"});
}

// Folders, devices and pipes are never written into nor replaced, and nothing waits on a
// pipe. A link to a regular file is itself replaced by the new file; what it led to stays.
TEST(FileReplace, ANameThatIsNoRegularFileIsRefusedAtOnce) {
  test::ScopedTempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  fs::create_directory(dir.file("folder"));
  fs::create_symlink("/dev/null", dir.file("device"));
  fs::create_symlink(dir.file("folder"), dir.file("folder link"));
  for (const char* name : {"pipe", "folder", "device", "folder link"}) {
    const auto before = fs::symlink_status(dir.file(name)).type();
    FileReplacement file(dir.file(name));
    EXPECT_FALSE(file.ok()) << name;
    EXPECT_TRUE(file.notRegular()) << name;
    EXPECT_FALSE(ReplaceFile(dir.file(name), "x")) << name;
    EXPECT_EQ(fs::symlink_status(dir.file(name)).type(), before) << name;
    std::string refusal;
    EXPECT_EQ(SaveTargetAt(dir.file(name), &refusal), SaveTarget::Refused) << name;
    EXPECT_EQ(refusal, dir.file(name) + ": The chosen name is not a regular file");
  }
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"device", "folder", "folder link", "pipe"}));

  test::WriteFileBytes(dir.file("real"), "kept");
  fs::create_symlink(dir.file("real"), dir.file("link"));
  fs::create_symlink(dir.file("nowhere"), dir.file("dangling"));
  EXPECT_EQ(SaveTargetAt(dir.file("link")), SaveTarget::File);
  EXPECT_EQ(SaveTargetAt(dir.file("dangling")), SaveTarget::File);
  EXPECT_EQ(SaveTargetAt(dir.file("missing")), SaveTarget::None);
  ASSERT_TRUE(ReplaceFile(dir.file("link"), "new"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("link"))));
  EXPECT_EQ(test::ReadFileBytes(dir.file("link")), "new");
  EXPECT_EQ(test::ReadFileBytes(dir.file("real")), "kept");

  // A loop of links leads to nothing a save of the user's may replace, and is called a loop.
  fs::create_symlink("loop b", dir.file("loop a"));
  fs::create_symlink("loop a", dir.file("loop b"));
  std::string refusal;
  EXPECT_EQ(SaveTargetAt(dir.file("loop a"), &refusal), SaveTarget::Refused);
  EXPECT_EQ(refusal, dir.file("loop a") + ": The symbolic links of the chosen name form a loop");
  const FileReplacement loop(dir.file("loop a"), TargetLink::Follow);
  EXPECT_TRUE(loop.notRegular());
  EXPECT_EQ(loop.failure(), refusal);
  EXPECT_TRUE(fs::is_symlink(dir.file("loop a")));
}

// Only the last name can be taken: by a file, or by a link there (one that leads nowhere
// too). Links to folders on the way, the user's own or the superuser's, take no name; the
// new file is made where they lead.
TEST(FileReplace, OnlyATakenLastNameIsAFileToAskAbout) {
  test::ScopedTempDir dir;
  fs::create_directories(dir.file("real"));
  test::WriteFileBytes(dir.file("real/old"), "old");
  fs::create_symlink("nowhere", dir.file("real/dangling"));
  fs::create_symlink("real", dir.file("relative"));
  fs::create_symlink(dir.file("real"), dir.file("absolute"));
  fs::create_symlink("relative", dir.file("chain"));
  struct Case {
    const char* name;
    SaveTarget target;
  };
  for (const Case& c : {Case{"relative/new", SaveTarget::None}, Case{"absolute/new", SaveTarget::None},
                        Case{"chain/new", SaveTarget::None}, Case{"real/new", SaveTarget::None},
                        Case{"relative/old", SaveTarget::File}, Case{"chain/dangling", SaveTarget::File},
                        Case{"real/dangling", SaveTarget::File}})
    EXPECT_EQ(SaveTargetAt(dir.file(c.name)), c.target) << c.name;
  ASSERT_TRUE(ReplaceFile(dir.file("chain/new"), "new", nullptr, TargetLink::Follow));
  EXPECT_EQ(test::ReadFileBytes(dir.file("real/new")), "new");

  // The superuser's link to a folder, seen by another user who saves through it.
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << "the superuser's link: " << why;
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(dir.file("real").c_str(), 0777);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (!test::BecomeOtherUser()) std::_Exit(2);
        const bool asked = SaveTargetAt(dir.file("absolute/theirs")) != SaveTarget::None;
        const bool saved = ReplaceFile(dir.file("absolute/theirs"), "theirs", nullptr, TargetLink::Follow);
        const bool askedAgain = SaveTargetAt(dir.file("absolute/theirs")) == SaveTarget::File;
        std::_Exit(!asked && saved && askedAgain ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(test::ReadFileBytes(dir.file("real/theirs")), "theirs");
}

// Walked part by part, a name of any length could be written, but one of PATH_MAX bytes or
// more could never be opened again: refused with the reason, and nothing is made. One byte
// shorter is saved and opens.
TEST(FileReplace, ANameTooLongToBeOpenedAgainIsRefused) {
  test::ScopedTempDir dir;
  std::string folder = dir.path().string();
  Fd at(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  while (PATH_MAX - 2 - folder.size() > 200) {
    const std::string part(150, 'd');
    ASSERT_EQ(::mkdirat(at.get(), part.c_str(), 0700), 0);
    at = Fd(::openat(at.get(), part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    folder += "/" + part;
  }
  const std::size_t room = PATH_MAX - 2 - folder.size();
  const std::string longest = folder + "/" + std::string(room, 'f');
  const std::string tooLong = folder + "/" + std::string(room + 1, 'g');
  ASSERT_EQ(longest.size(), std::size_t{PATH_MAX} - 1);
  EXPECT_EQ(SaveTargetAt(tooLong), SaveTarget::None) << "nothing there: the save says why it fails";
  std::string failure;
  EXPECT_FALSE(ReplaceFile(tooLong, "lost", &failure, TargetLink::Follow));
  EXPECT_EQ(failure, "Could not create a new file beside " + tooLong + ": " + std::strerror(ENAMETOOLONG));
  ASSERT_TRUE(ReplaceFile(longest, "kept", &failure, TargetLink::Follow)) << failure;
  const Fd opened(::open(longest.c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_GE(opened.get(), 0);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{std::string(room, 'f')});
}

// A file the user chose, saved onto through links of the user's own (relative ones, in a
// chain), is replaced where they lead, in that file's folder, keeping its mode; the links
// stay. A link that leads nowhere yet gets its file made where it leads.
TEST(FileReplace, AFileTheUserChoseIsReplacedWhereItsLinksLeadAndTheLinksStay) {
  test::ScopedTempDir dir;
  fs::create_directories(dir.file("study/inner"));
  const std::string file = dir.file("study/inner/p1.kvx");
  test::WriteFileBytes(file, "old");
  ::chmod(file.c_str(), 0640);
  fs::create_symlink("inner/p1.kvx", dir.file("study/current"));
  fs::create_symlink("study/current", dir.file("current.kvx"));
  EXPECT_EQ(SaveTargetAt(dir.file("current.kvx")), SaveTarget::File);
  {
    FileReplacement replacement(dir.file("current.kvx"), TargetLink::Follow);
    ASSERT_TRUE(replacement.ok());
    EXPECT_EQ(Entries(dir.file("study/inner")).size(), 2u) << "the temporary is beside the file it replaces";
    ASSERT_TRUE(replacement.Write("new"));
    ASSERT_TRUE(replacement.Commit());
  }
  EXPECT_EQ(test::ReadFileBytes(file), "new");
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_TRUE(fs::is_symlink(dir.file("current.kvx")));
  EXPECT_TRUE(fs::is_symlink(dir.file("study/current")));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"current.kvx", "study"}));
  EXPECT_EQ(Entries(dir.file("study/inner")), std::vector<std::string>{"p1.kvx"});

  fs::create_symlink("inner/p2.kvx", dir.file("study/next.kvx"));
  EXPECT_EQ(SaveTargetAt(dir.file("study/next.kvx")), SaveTarget::File);
  {
    FileReplacement replacement(dir.file("study/next.kvx"), TargetLink::Follow);
    ASSERT_TRUE(replacement.Write("made") && replacement.Commit());
  }
  EXPECT_TRUE(fs::is_symlink(dir.file("study/next.kvx")));
  EXPECT_EQ(test::ReadFileBytes(dir.file("study/inner/p2.kvx")), "made");
}

// A link of another user's could lead to any file this user may write: no replacement
// follows it or replaces it, whether it is the name given or a link on the way, and nothing
// is made before the refusal.
TEST(FileReplace, ALinkOfAnotherUserIsRefusedBeforeAnythingIsMade) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::ScopedTempDir dir;
  test::WriteFileBytes(dir.file("victim"), "victim");
  fs::create_symlink(dir.file("victim"), dir.file("theirs"));
  ASSERT_TRUE(test::GiveToOtherUser(dir.file("theirs")));
  fs::create_symlink("theirs", dir.file("mine"));
  const std::vector<std::string> before = Entries(dir.path());
  // The box names the link of another user's, even where a link of the user's led to it.
  const std::string refusal = dir.file("theirs") + ": The name is a symbolic link owned by another user (nobody)";
  for (const char* name : {"theirs", "mine"}) {
    std::string said;
    EXPECT_EQ(SaveTargetAt(dir.file(name), &said), SaveTarget::Refused) << name;
    EXPECT_EQ(said, refusal) << name;
  }
  struct Case {
    const char* name;
    TargetLink link;
  };
  for (const Case& c : {Case{"theirs", TargetLink::Replace}, Case{"theirs", TargetLink::Follow},
                        Case{"mine", TargetLink::Follow}}) {
    FileReplacement replacement(dir.file(c.name), c.link);
    EXPECT_FALSE(replacement.ok()) << c.name;
    EXPECT_FALSE(replacement.Write("x")) << c.name;
    EXPECT_FALSE(replacement.Commit()) << c.name;
    EXPECT_EQ(replacement.failure(), refusal) << c.name;
    EXPECT_EQ(Entries(dir.path()), before) << c.name;
  }
  std::string failure;
  EXPECT_FALSE(ReplaceFile(dir.file("theirs"), "x", &failure));
  EXPECT_EQ(failure, refusal);
  EXPECT_TRUE(fs::is_symlink(dir.file("theirs")));
  EXPECT_EQ(test::ReadFileBytes(dir.file("victim")), "victim");
}

TEST(FileReplace, ATemporaryNameAlreadyTakenIsSteppedOver) {
  test::ScopedTempDir dir;
  test::WriteFileBytes(dir.file(".lt-save-planted"), "planted");
  test::WriteFileBytes(dir.file("victim"), "victim");
  fs::create_symlink(dir.file("victim"), dir.file(".lt-save-link"));
  {
    const test::RepeatedNames names({"planted", "link", "fresh"});
    ASSERT_TRUE(ReplaceFile(dir.file("target"), "saved"));
  }
  EXPECT_EQ(test::ReadFileBytes(dir.file("target")), "saved");
  EXPECT_EQ(test::ReadFileBytes(dir.file(".lt-save-planted")), "planted");
  EXPECT_EQ(test::ReadFileBytes(dir.file("victim")), "victim");
}

// Between the walk and the rename another user swaps the file for a link to a file of his
// that all may write, or its folder for a link to another folder: the new file still takes the
// place of the file walked to, in the folder walked to, with that file's mode; nothing is
// written through the link, and the new file is this user's.
TEST(FileReplaceRaces, ASwapBetweenTheWalkAndTheRenameIsHarmless) {
  struct Case {
    const char* what;
    TargetLink link;
    bool swapFolder;
  };
  for (const Case& c : {Case{"file, followed", TargetLink::Follow, false}, Case{"file, own", TargetLink::Replace, false},
                        Case{"folder, followed", TargetLink::Follow, true},
                        Case{"folder, own", TargetLink::Replace, true}}) {
    test::ScopedTempDir dir;
    fs::create_directories(dir.file("study"));
    fs::create_directories(dir.file("elsewhere"));
    const std::string target = dir.file("study/p1.kvx");
    test::WriteFileBytes(target, "old");
    ::chmod(target.c_str(), 0600);
    const std::string victim = dir.file("elsewhere/p1.kvx");
    test::WriteFileBytes(victim, "victim");
    ::chmod(victim.c_str(), 0666);
    int swaps = 0;
    const test::ScopedRaceStep race([&](RaceWindow window, const std::string&) {
      if (window != RaceWindow::BeforeRename) return;
      ++swaps;
      const std::string swapped = c.swapFolder ? dir.file("study") : target;
      if (c.swapFolder) fs::rename(swapped, dir.file("study.moved"));
      fs::create_symlink(c.swapFolder ? dir.file("elsewhere") : victim, dir.file("swap"));
      if (test::NoOtherUser().empty()) test::GiveToOtherUser(dir.file("swap"));
      fs::rename(dir.file("swap"), swapped);
    });
    FileReplacement file(target, c.link);
    ASSERT_TRUE(file.Write("new")) << c.what;
    ASSERT_TRUE(file.Commit()) << c.what << ": " << file.failure();
    EXPECT_EQ(swaps, 1) << c.what;
    EXPECT_EQ(test::ReadFileBytes(victim), "victim") << c.what;
    EXPECT_EQ(ModeOf(victim), 0666u) << c.what;
    const std::string written = c.swapFolder ? dir.file("study.moved/p1.kvx") : target;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written))) << c.what;
    EXPECT_EQ(test::ReadFileBytes(written), "new") << c.what;
    EXPECT_EQ(ModeOf(written), 0600u) << c.what;
    struct stat st {};
    ::lstat(written.c_str(), &st);
    EXPECT_EQ(st.st_uid, ::geteuid()) << c.what;
    EXPECT_EQ(Entries(dir.file("elsewhere")), std::vector<std::string>{"p1.kvx"}) << c.what;
  }
}

// The group of the file replaced is kept where the user may give it; where not, the group's
// permissions are not handed to another group. (A child without privileges, as the superuser
// may give any group.)
TEST(FileReplace, TheGroupIsKeptOrItsPermissionsAreNot) {
  test::ScopedTempDir dir;
  const std::string shared = dir.file("shared");
  test::WriteFileBytes(shared, "old");
  ::chmod(shared.c_str(), 0640);
  if (const std::string why = test::NoOtherUser(); !why.empty()) {
    ASSERT_TRUE(ReplaceFile(shared, "new"));
    EXPECT_EQ(ModeOf(shared), 0640u);
    GTEST_SKIP() << "another group: " << why;
  }
  ASSERT_EQ(::chown(shared.c_str(), 0, 65534), 0);
  ASSERT_TRUE(ReplaceFile(shared, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(shared.c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  ::chmod(dir.path().c_str(), 0777);
  ASSERT_EQ(::chown(shared.c_str(), 65534, 0), 0);
  ::chmod(shared.c_str(), 0660);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (!test::BecomeOtherUser()) std::_Exit(2);
        struct stat after {};
        const bool ok = ReplaceFile(shared, "theirs") && ::stat(shared.c_str(), &after) == 0;
        std::_Exit(ok && after.st_gid == 65534 && (after.st_mode & 0777) == 0600 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Another user put a file of his, open to all, at the name (in a shared folder he may write):
// the new file is this user's with the mode and group a new file of this user's gets there,
// never his bits, whichever way the name is saved to.
TEST(FileReplace, AnotherUsersFileAtTheNameLendsTheNewFileNeitherModeNorGroup) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::ScopedTempDir dir;
  const ScopedUmask mask(027);
  fs::create_directory(dir.file("shared"));
  ::chmod(dir.file("shared").c_str(), 02777);
  ASSERT_TRUE(ReplaceFile(dir.file("shared/fresh"), "fresh"));
  struct stat fresh {};
  ASSERT_EQ(::stat(dir.file("shared/fresh").c_str(), &fresh), 0);
  for (const TargetLink link : {TargetLink::Replace, TargetLink::Follow}) {
    const std::string report = dir.file("shared/report.txt");
    test::WriteFileBytes(report, "theirs");
    ASSERT_TRUE(test::GiveToOtherUser(report));
    ::chmod(report.c_str(), 0666);
    ASSERT_TRUE(ReplaceFile(report, "mine", nullptr, link));
    struct stat st {};
    ASSERT_EQ(::stat(report.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, fresh.st_gid);
    fs::remove(report);
  }
}

// A write that fails reports nothing written to stdio (fopencookie(3)): the stream then holds
// its error, the replacement its reason, and a large write is never counted as more than the
// file took (stdio takes -1 for all but one byte written).
TEST(FileReplace, AFailedWriteThroughTheStreamIsCountedAsNothingWritten) {
  test::ScopedTempDir dir;
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        // Files may grow to 4 KiB in the child: a write past that fails (EFBIG).
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FileReplacement file(dir.file("big"));
        std::FILE* stream = file.stream();
        const std::string block(64 * 1024, 'b');
        const std::size_t written = std::fwrite(block.data(), 1, block.size(), stream);
        const bool error = std::ferror(stream) != 0;
        const bool failed = !file.Commit() && file.failure() == "Could not write " + dir.file("big") + ": " +
                                                                   std::strerror(EFBIG);
        std::_Exit(written <= 4096 && error && failed ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{});
}

// A leftover is removed when it is this user's regular file and no running program holds
// it; a temporary in use, a link, a folder and anything of another name stay.
TEST(FileReplaceCleanUp, RemovesTheTemporariesOfEndedRunsOnly) {
  test::ScopedTempDir dir;
  test::WriteFileBytes(dir.file(".lt-save-Ab3dEf9hIj0k"), "ended");
  test::WriteFileBytes(dir.file(".lt-save-4242-1"), "ended, named as before");
  test::WriteFileBytes(dir.file(".lt-save-4242-1.aBcDeF"), "libzip's own, as before");
  test::WriteFileBytes(dir.file("victim"), "victim");
  fs::create_symlink(dir.file("victim"), dir.file(".lt-save-link"));
  fs::create_directory(dir.file(".lt-save-folder"));
  test::WriteFileBytes(dir.file("notes.txt"), "mine");
  std::vector<std::string> kept = {".lt-save-folder", ".lt-save-link", "notes.txt", "victim"};
  if (test::NoOtherUser().empty()) {
    test::WriteFileBytes(dir.file(".lt-save-others"), "another user's");
    ASSERT_TRUE(test::GiveToOtherUser(dir.file(".lt-save-others")));
    kept.insert(kept.begin() + 2, ".lt-save-others");
  }
  FileReplacement inUse(dir.file("target"));
  ASSERT_TRUE(inUse.ok());
  ASSERT_TRUE(inUse.Write("in use"));

  EXPECT_EQ(RemoveEndedTemporaries(dir.path().string()), 3);
  std::vector<std::string> names = Entries(dir.path());
  const auto live = std::find_if(names.begin(), names.end(), [&kept](const std::string& name) {
    return std::find(kept.begin(), kept.end(), name) == kept.end();
  });
  ASSERT_NE(live, names.end());
  EXPECT_TRUE(live->starts_with(kTemporaryPrefix)) << *live;
  names.erase(live);
  EXPECT_EQ(names, kept);
  EXPECT_EQ(test::ReadFileBytes(dir.file("victim")), "victim");
  ASSERT_TRUE(inUse.Commit());
  EXPECT_EQ(test::ReadFileBytes(dir.file("target")), "in use");
}

}  // namespace
}  // namespace lt
