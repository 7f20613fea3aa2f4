#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "recordings/directories.h"
#include "recordings/logger.h"
#include "support/fake_time.h"
#include "support/other_user.h"
#include "support/race_step.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

class LoggerTest : public ::testing::Test {
protected:
  LoggerTest() {
    Directory.ProgramDirectory = dir_.path().string();
    clock_.setNow(LocalDateTime{2024, 3, 7, 9, 5, 1});
  }
  ~LoggerTest() override { Directory = TDirectory{}; }

  std::string Contents(const std::string& name = "Test.TXT") { return test::ReadFileBytes(dir_.file(name)); }

  test::ScopedTempDir dir_;
  test::FakeClock clock_;
  TLogger log_;
};

TEST_F(LoggerTest, WritesTheExactLineFormat) {
  log_.Open("Test", 2);
  clock_.advance(12'345);
  log_.Log("Unpack:Start", 1);
  log_.Log("zero", 0);
  log_.Log("two", 2);
  clock_.advance(10'000'000);
  log_.Log("late", 1);
  log_.Close();
  EXPECT_EQ(Contents(),
            "Log Start:03/07/2024 09:05:01\n"
            "0012.345    Level 1: Unpack:Start\n"
            "0012.345    Level 0:zero\n"
            "0012.345    Level 2:  two\n"
            "10012.345    Level 1: late\n"
            "Log End:03/07/2024 09:05:01\n");
}

TEST_F(LoggerTest, EachLevelUnitAddsOneBlankAndLevelsBelowOneAddNone) {
  log_.Open("Test", 5);
  log_.Log("five", 5);
  log_.Log("minus", -1);
  EXPECT_EQ(Contents(),
            "Log Start:03/07/2024 09:05:01\n"
            "0000.000    Level 5:     five\n"
            "0000.000    Level -1:minus\n");
}

TEST_F(LoggerTest, DropsMessagesAboveTheThresholdAndAlwaysReturnsToTheProgramDirectory) {
  log_.Open("Test", 2);
  test::ScopedTempDir elsewhere;
  for (int level = 0; level <= 5; ++level) {
    std::filesystem::current_path(elsewhere.path());
    log_.Log("message", level);
    EXPECT_EQ(std::filesystem::current_path(), dir_.path()) << level;
  }
  const std::string text = Contents();
  EXPECT_NE(text.find("Level 2:"), std::string::npos);
  EXPECT_EQ(text.find("Level 3:"), std::string::npos);
  EXPECT_EQ(text.find("Level 5:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(elsewhere.file("Test.TXT")));
}

TEST_F(LoggerTest, ThresholdMinusOneWritesNothingButItsStartAndEnd) {
  log_.Open("Test", -1);
  log_.Log("never", 0);
  log_.Close();
  EXPECT_EQ(Contents(), "Log Start:03/07/2024 09:05:01\nLog End:03/07/2024 09:05:01\n");
}

TEST_F(LoggerTest, SetLevelLogsTheChangeOnlyWhenTheNewLevelLetsItThrough) {
  log_.Open("Test", 3);
  log_.SetLevel(0);
  EXPECT_EQ(log_.Level(), 0);
  log_.SetLevel(4);
  EXPECT_EQ(Contents(),
            "Log Start:03/07/2024 09:05:01\n"
            "0000.000    Level 1: Debug Level Changed to: 4\n");
}

TEST_F(LoggerTest, ReopeningTruncatesAndRestartsTheStamp) {
  log_.Open("Test", 2);
  clock_.advance(5'000);
  log_.Log("first run", 1);
  log_.Open("Test", 2);
  log_.Log("second run", 1);
  EXPECT_EQ(Contents(), "Log Start:03/07/2024 09:05:01\n0000.000    Level 1: second run\n");
}

TEST_F(LoggerTest, LevelsAboveTenKeepOneBlankForEachLevelUnit) {
  log_.Open("Test", 12);
  log_.Log("twelve", 12);
  log_.Log("ten", 10);
  EXPECT_EQ(Contents(),
            "Log Start:03/07/2024 09:05:01\n"
            "0000.000    Level 12:" + std::string(12, ' ') + "twelve\n"
            "0000.000    Level 10:" + std::string(10, ' ') + "ten\n");
}

// A log name made a link to another file never reaches that file: no log is written
// through it and nothing of it is emptied. A log with a second name goes by this name, and
// the new log is a file of its own: the other name keeps what it held.
TEST_F(LoggerTest, ALinkedLogNameLeavesItsTargetUntouched) {
  test::ScopedTempDir elsewhere;
  test::WriteFileBytes(elsewhere.file("precious"), "precious");
  std::filesystem::create_symlink(elsewhere.file("precious"), dir_.file("Linked.TXT"));
  log_.Open("Linked", 2);
  log_.Log("not through the link", 1);
  log_.Close();
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.file("Linked.TXT")));
  EXPECT_EQ(test::ReadFileBytes(elsewhere.file("precious")), "precious");

  log_.Open("Test", 2);
  log_.Log("first", 1);
  std::filesystem::create_hard_link(dir_.file("Test.TXT"), dir_.file("Second.TXT"));
  log_.Open("Test", 2);
  log_.Log("second", 1);
  EXPECT_EQ(Contents("Second.TXT"), "Log Start:03/07/2024 09:05:01\n0000.000    Level 1: first\n");
  EXPECT_EQ(Contents(), "Log Start:03/07/2024 09:05:01\n0000.000    Level 1: second\n");
}

// In a group program folder another member of the group puts a second name of a file of the
// user's that the group may write at the name of a log: opening the log removes that name and
// makes the log a file of its own, so the file keeps every byte and its mode. (The group's
// other member is a child without privileges; the superuser is the user.)
TEST_F(LoggerTest, ASecondNameOfAnotherFileAtALogsNameLeavesThatFileAsItWas) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  const std::string held = "chapter one\n";
  const test::GroupProgramFolder shared = test::MakeGroupProgramFolder(dir_.path().string(), held);
  const std::string& thesis = shared.file;
  Directory.ProgramDirectory = shared.folder;
  for (const char* name : {"DebugLog", "RescoreLogger"}) {
    const std::string log = shared.folder + "/" + name + ".TXT";
    ASSERT_EQ(test::OtherUserLinks(thesis, log), "") << name;
    TLogger logger;
    logger.Open(name, 2);
    logger.Log("a line of this user's", 1);
    logger.Close();
    struct stat st {};
    ASSERT_EQ(::stat(thesis.c_str(), &st), 0);
    EXPECT_EQ(test::ReadFileBytes(thesis), held) << name;
    EXPECT_EQ(st.st_mode & 07777, 0660u) << name;
    EXPECT_EQ(st.st_nlink, 1u) << name;
    EXPECT_NE(test::ReadFileBytes(log).find("Level 1: a line of this user's\n"), std::string::npos) << name;
  }
}

// A second name of another file of the user's at a log's name that the user may not remove (in
// a folder the user may not write) gets no log: one line says why, and the file keeps every byte.
TEST_F(LoggerTest, ASecondNameThatCannotBeRemovedGetsNoLog) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  GTEST_FLAG_SET(death_test_style, "fast");
  ::chmod(dir_.path().c_str(), 0755);
  const std::string thesis = dir_.file("thesis");
  const std::string log = dir_.file("DebugLog.TXT");
  test::WriteFileBytes(thesis, "chapter one\n");
  std::filesystem::create_hard_link(thesis, log);
  ASSERT_TRUE(test::GiveToOtherUser(thesis));
  EXPECT_EXIT(
      {
        if (!test::BecomeOtherUser()) std::_Exit(2);
        DebugLog.Open("DebugLog", 2);
        DebugLog.Log("a line of this user's", 1);
        DebugLog.Close();
        std::_Exit(test::ReadFileBytes(thesis) == "chapter one\n" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "^Lumatrack: no log is written: " + log +
          " has 2 names \\(hard links\\): what is written to it would change the file of another name\n$");
}

// Text from outside (a file's name, a field of a recorder) cannot move the cursor of a terminal
// that shows the log, nor begin a line that looks like the program's: its control bytes are
// shown escaped. A text of the program's that ends in a line feed still gives an empty line.
TEST_F(LoggerTest, ControlBytesOfATextAreShownEscaped) {
  log_.Open("Test", 2);
  log_.Log("Open: \x1b[2Jname\r\n0000.000    Level 1: forged\tend\x7f", 1);
  log_.Log("KVXDataManager:KVX close\n", 1);
  log_.Log("after", 1);
  {
    const LogBurst burst(log_);
    log_.Log(std::string("burst\0\x1b", 7), 0);
  }
  EXPECT_EQ(Contents(),
            "Log Start:03/07/2024 09:05:01\n"
            "0000.000    Level 1: Open: \\x1b[2Jname\\r\\n0000.000    Level 1: forged\\tend\\x7f\n"
            "0000.000    Level 1: KVXDataManager:KVX close\n\n"
            "0000.000    Level 1: after\n"
            "0000.000    Level 0:burst\\x00\\x1b\n");
}

// The old log is looked at, then removed: a name swapped in between (a second name of another
// file, a link) is only a name removed; the file behind it keeps every byte, and the new log
// is a file of its own.
TEST_F(LoggerTest, ANameSwappedBeforeTheOldLogIsRemovedLosesNothing) {
  test::WriteFileBytes(dir_.file("precious"), "precious");
  log_.Open("Test", 2);
  log_.Log("old", 1);
  for (const bool hardLink : {true, false}) {
    int swaps = 0;
    const test::ScopedRaceStep race([&](RaceWindow window, const std::string&) {
      if (window != RaceWindow::BeforeRemove) return;
      ++swaps;
      if (hardLink) {
        std::filesystem::create_hard_link(dir_.file("precious"), dir_.file("swap"));
      } else {
        std::filesystem::create_symlink(dir_.file("precious"), dir_.file("swap"));
      }
      std::filesystem::rename(dir_.file("swap"), dir_.file("Test.TXT"));
    });
    log_.Open("Test", 2);
    log_.Log("new", 1);
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(test::ReadFileBytes(dir_.file("precious")), "precious");
    EXPECT_EQ(Contents(), "Log Start:03/07/2024 09:05:01\n0000.000    Level 1: new\n");
  }
}

// In a shared program folder with the sticky bit, a log that another user made beforehand
// (writable by all) cannot be removed: it gets none of this user's lines, which that user
// could read, and one line on standard error says there is no log. (A child process
// without privileges, as the superuser may remove anyone's file.)
TEST_F(LoggerTest, ALogFileOfAnotherUserReceivesNothing) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string theirs = test::FileInStickyFolder(dir_.path().string(), "DebugLog.TXT", "theirs\n");
  EXPECT_EXIT(
      {
        if (!test::BecomeOtherUser()) std::_Exit(2);
        Directory.ProgramDirectory = std::filesystem::path(theirs).parent_path().string();
        DebugLog.Open("DebugLog", 2);
        DebugLog.Log("a line of this user's", 1);
        DebugLog.Close();
        std::_Exit(test::ReadFileBytes(theirs) == "theirs\n" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^Lumatrack: no log is written: " + theirs + " belongs to another user \\(root\\)\n$");
}

// In a shared program folder without the sticky bit (a group folder, where every member may
// remove any name) the log of another user is that user's: the start-up removal of an old log
// takes only this user's, and this user's lines go nowhere that user could read. One line on
// standard error says why there is no log, whether the file could be opened or not.
TEST_F(LoggerTest, AnotherUsersLogInAGroupFolderIsNotRemoved) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string shared = dir_.file("shared");
  std::filesystem::create_directory(shared);
  ::chmod(dir_.path().c_str(), 0755);
  ::chmod(shared.c_str(), 0777);
  const std::string theirs = shared + "/DebugLog.TXT";
  const struct {
    mode_t mode;
    std::string why;
  } modes[] = {{0666, " belongs to another user \\(root\\)"},  // even one this user may write
               {0644, ": Permission denied"}};
  for (const auto& m : modes) {
    test::WriteFileBytes(theirs, "their log\n");
    ::chmod(theirs.c_str(), m.mode);
    EXPECT_EXIT(
        {
          if (!test::BecomeOtherUser()) std::_Exit(2);
          Directory.ProgramDirectory = shared;
          DebugLog.Open("DebugLog", 2);
          DebugLog.Log("a line of this user's", 1);
          DebugLog.Close();
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^Lumatrack: no log is written: " + theirs + m.why + "\n$")
        << std::oct << m.mode;
    EXPECT_EQ(test::ReadFileBytes(theirs), "their log\n");
  }
}

TEST_F(LoggerTest, ALoggerNeverOpenedAndAnUnwritableFileAreSilent) {
  log_.Log("nowhere", 0);
  log_.Close();
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));

  std::filesystem::create_directory(dir_.file("Blocked.TXT"));  // a folder where the file should be
  log_.Open("Blocked", 2);
  log_.Log("dropped", 1);
  log_.Close();
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("Blocked.TXT")));

  ASSERT_EQ(::mkfifo(dir_.file("Pipe.TXT").c_str(), 0600), 0);  // never waited on
  log_.Open("Pipe", 2);
  log_.Log("dropped", 1);
  log_.Close();
  EXPECT_TRUE(std::filesystem::is_fifo(dir_.file("Pipe.TXT")));
}

TEST_F(LoggerTest, TheClosingLineGoesToTheProgramDirectoryWhereverTheCurrentDirectoryIs) {
  log_.Open("Test", 2);
  test::ScopedTempDir elsewhere;
  log_.Close();
  EXPECT_NE(Contents().find("Log End:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(elsewhere.file("Test.TXT")));
}

TEST_F(LoggerTest, ABurstKeepsEveryLineInOrderAndReturnsToTheProgramDirectoryOnce) {
  log_.Open("Test", 0);
  test::ScopedTempDir elsewhere;
  std::string expected = "Log Start:03/07/2024 09:05:01\n";
  {
    const LogBurst burst(log_);
    EXPECT_EQ(std::filesystem::current_path(), dir_.path());
    for (int i = 0; i < 30000; ++i) {  // more than one piece handed to the system
      log_.Log("minute " + std::to_string(i), 0);
      expected += "0000.000    Level 0:minute " + std::to_string(i) + "\n";
    }
    log_.Log("dropped", 1);
  }
  log_.Log("after", 0);
  expected += "0000.000    Level 0:after\n";
  EXPECT_EQ(Contents(), expected);
}

// Lines of a burst not yet handed to the system are written by the handler of the fatal
// signal before the program dies.
TEST_F(LoggerTest, ABurstCutShortByACrashStillHasItsLinesOnDisk) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes where this test reads
  EXPECT_DEATH(
      {
        log_.Open("Test", 0);
        log_.BeginBurst();
        for (int i = 0; i < 100; ++i) log_.Log("line " + std::to_string(i), 0);
        std::abort();
      },
      "");
  const std::string text = Contents();
  EXPECT_NE(text.find("Level 0:line 0\n"), std::string::npos);
  EXPECT_NE(text.find("Level 0:line 99\n"), std::string::npos);
}

}  // namespace
}  // namespace lt
