// Saves that are killed half way, that find the disk full, that are pointed at a name which
// is no file or at a link, or whose last step fails: the file there before stays whole, the
// user is told why, and nothing is left behind for good.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "kvx_fixtures.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/image_files.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/file_replace.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/recorder_header.h"
#include "recordings/work_folder.h"
#include "recordings/written_file.h"
#include "support/other_user.h"
#include "support/scoped_env.h"
#include "support/scripted_ui.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

// A program folder that is also the data folder, and a temporary folder of its own.
class SaveSafety : public ::testing::Test {
protected:
  SaveSafety() {
    fs::create_directory(tmp_);
    Directory.ProgramDirectory = dir_.path().string();
    Directory.DataDirectory = dir_.path().string();
  }
  ~SaveSafety() override { Directory = TDirectory{}; }

  // Temporaries in the folder and working folders in the temporary folder.
  int Leftovers() const {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      found += entry.path().filename().string().starts_with(kTemporaryPrefix);
    for (const auto& entry : fs::directory_iterator(tmp_))
      found += entry.path().filename().string().starts_with("lumatrack-");
    return found;
  }

  test::ScopedTempDir dir_;
  std::string tmp_ = dir_.file("tmp");
  test::ScopedEnv tmpdir_{"TMPDIR", tmp_};
  std::string path_ = dir_.file("recording.kvx");
  std::unique_ptr<CKVXDataManager> dm_ = std::make_unique<CKVXDataManager>();

  // Saves a data file and a file the user writes onto path, whose replacement fails at its
  // last step with error: each says which step failed and the system's reason, and path
  // keeps what it held.
  void ExpectEachWriterSaysTheReplaceFailed(const std::string& path, int error) {
    test::FillSampleRecording(*dm_, 10);
    const std::string held = test::ReadFileBytes(path);
    const std::string reason = "Could not replace " + path + ": " + std::strerror(error);
    {
      test::ScriptedUi ui;
      ui.expectMessage("File Exists... Overwrite?", mrYes).expectMessage("Error in Function  kvxzip").expectMessage(reason);
      EXPECT_EQ(dm_->SaveDataFile(path), kKvxFlushError);
    }
    {
      test::ScriptedUi ui;
      ui.expectMessage(reason);
      EXPECT_FALSE(WriteUserFile(path, "text"));
    }
    EXPECT_EQ(test::ReadFileBytes(path), held);
    EXPECT_EQ(Leftovers(), 0);
  }
};

// A child process saves over and over and is killed at random moments of its saves: the
// file is always a whole data file (the one before or a new one), and the next start
// removes every temporary and working folder the killed saves left.
TEST_F(SaveSafety, KilledSavesLeaveTheOldOrTheNewFileAndNothingAfterTheNextStart) {
  test::FillSampleRecording(*dm_, 5000);
  test::ScriptedUi ui;
  ui.allowAnyMessage(mrYes);
  CopyFixedText(dm_->title, "old");
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(dm_->SaveDataFile(path_), 0);
  const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  CopyFixedText(dm_->title, "new");

  std::mt19937 random(24);
  std::uniform_int_distribution<long> moment(0, 2 * saveTime.count());
  constexpr int kKills = 10;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) dm_->SaveDataFile(path_);
    }
    ::usleep(static_cast<useconds_t>(moment(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    auto opened = std::make_unique<CKVXDataManager>();
    ASSERT_EQ(opened->OpenDataFile(path_), 0) << "after kill " << kill;
    const std::string title = FieldText(opened->title);
    EXPECT_TRUE(title == "old" || title == "new") << title;
    EXPECT_EQ(opened->channelCount, dm_->channelCount);
  }
  RecordProperty("LeftoversBeforeTheNextStart", Leftovers());
  EXPECT_GT(RemoveLeftoversOfEndedRuns(), 0) << "no kill fell inside a save";
  EXPECT_EQ(Leftovers(), 0);
  EXPECT_EQ(RemoveLeftoversOfEndedRuns(), 0);
}

TEST_F(SaveSafety, APipeAFolderOrADeviceIsRefusedAtOnceWithItsReason) {
  test::FillSampleRecording(*dm_, 10);
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  fs::create_directory(dir_.file("folder.kvx"));
  fs::create_symlink("/dev/zero", dir_.file("device.kvx"));
  for (const std::string& target : {path_, dir_.file("folder.kvx"), dir_.file("device.kvx")}) {
    const auto before = fs::symlink_status(target).type();
    test::ScriptedUi ui;
    ui.expectMessage(target + ": The chosen name is not a regular file").expectMessage("File Saving Aborted");
    EXPECT_EQ(dm_->SaveDataFile(target), -1) << target;
    EXPECT_EQ(fs::symlink_status(target).type(), before) << target;
  }
  // Writers that do not ask refuse it as well; the test image save asks, and refuses it so.
  test::WriteFileBytes(dir_.file("temp.pvt"), "trials");
  EXPECT_FALSE(ReplaceFileWithCopy(path_, dir_.file("temp.pvt")));
  RecorderImage.assign(10, 1);
  {
    test::ScriptedUi ui;
    ui.expectFileDialog({true, path_, 1})
        .expectMessage(dir_.file("recording.ltb") + ": The chosen name is not a regular file");
    ASSERT_EQ(::mkfifo(dir_.file("recording.ltb").c_str(), 0600), 0);
    SaveTestImage();
  }
  EXPECT_TRUE(fs::is_fifo(path_));
  EXPECT_TRUE(fs::is_fifo(dir_.file("recording.ltb")));
  EXPECT_EQ(Leftovers(), 0);
}

// Asked by the name: a file this user cannot read is still there to be replaced. (A child
// process without privileges, as the superuser reads everything.)
TEST_F(SaveSafety, AFileThatCannotBeReadIsAskedAbout) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (test::NoOtherUser().empty()) {
          ::chmod(dir_.path().c_str(), 0777);
          if (!test::BecomeOtherUser()) std::_Exit(2);
        }
        test::WriteFileBytes(path_, "unreadable");
        ::chmod(path_.c_str(), 0);
        test::ScriptedUi ui;
        ui.expectMessage("File Exists... Overwrite?", mrNo);
        const int answer = dm_->ConfirmOverwrite(path_);
        std::_Exit(answer == 0 && ui.messages.size() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// On a full disk every writer fails, says so, and leaves the file it was to replace whole.
TEST_F(SaveSafety, OnAFullDiskEveryWriterKeepsTheOldFileAndReportsFailure) {
  const test::SmallFileSystem disk(256 * 1024);
  if (!disk.ok()) GTEST_SKIP() << "no full disk to test with: " << disk.why();
  Directory.ProgramDirectory = disk.path().string();
  Directory.DataDirectory = disk.path().string();
  test::FillSampleRecording(*dm_, 3000);
  RecorderImage.assign(4000, 7);
  test::WriteFileBytes(dir_.file("temp.pvt"), std::string(3000, 'p'));

  struct Case {
    const char* file;
    std::function<bool(test::ScriptedUi&)> write;  // true when it reported success
  };
  const std::string old(3000, 'o');
  const Case cases[] = {
      {"LumatrackConfig.ini", [](test::ScriptedUi&) { return SaveSettings(AppSettings); }},
      {"DD.txt",
       [](test::ScriptedUi&) {
         Directory.DataDirectory = "/some/other/folder";
         return SaveDataDir();
       }},
      {"recording.kvx",
       [this, &disk](test::ScriptedUi& ui) {
         ui.allowAnyMessage(mrYes);
         return dm_->SaveDataFile(disk.file("recording.kvx")) == 0;
       }},
      {"image.ltb",
       [&disk](test::ScriptedUi& ui) {
         ui.expectFileDialog({true, disk.file("image.ltb"), 1}).allowAnyMessage(mrYes);
         SaveTestImage();
         return ui.messages.empty() || ui.messages.back().kind != MessageKind::Error;
       }},
      // The day sleep file, the ".ebe" and the one-second file are written so.
      {"ConsumerDL.bin",
       [&disk](test::ScriptedUi& ui) {
         ui.expectMessage("Could not write " + disk.file("ConsumerDL.bin") + ": " + std::strerror(ENOSPC));
         return WriteUserFile(disk.file("ConsumerDL.bin"), std::string(596, 'd'));
       }},
      {"recording.pvt",
       [this, &disk](test::ScriptedUi&) { return ReplaceFileWithCopy(disk.file("recording.pvt"), dir_.file("temp.pvt")); }},
  };
  for (const Case& c : cases) {
    test::ExpectFullDiskKeepsOldFile(disk, c.file, old, [&c] {
      test::ScriptedUi ui;
      return c.write(ui);
    });
  }
  EXPECT_EQ(Leftovers(), 0);
}

// Saving onto a link of the user's own (current.kvx -> study/p1.kvx) updates the file it
// leads to and keeps the link, as editors save; nothing is left beside either.
TEST_F(SaveSafety, SavingOntoALinkOfTheUsersOwnUpdatesWhereItLeadsAndKeepsTheLink) {
  test::FillSampleRecording(*dm_, 100);
  fs::create_directory(dir_.file("study"));
  const std::string file = dir_.file("study/p1.kvx");
  const std::string link = dir_.file("current.kvx");
  CopyFixedText(dm_->title, "old");
  {
    test::ScriptedUi ui;
    ASSERT_EQ(dm_->SaveDataFile(file), 0);
  }
  fs::create_symlink("study/p1.kvx", link);
  CopyFixedText(dm_->title, "new");
  {
    test::ScriptedUi ui;
    ui.expectMessage("File Exists... Overwrite?", mrYes);
    ASSERT_EQ(dm_->SaveDataFile(link), 0);
  }
  EXPECT_TRUE(fs::is_symlink(link));
  auto opened = std::make_unique<CKVXDataManager>();
  {
    test::ScriptedUi ui;
    ASSERT_EQ(opened->OpenDataFile(file), 0);
  }
  EXPECT_EQ(FieldText(opened->title), "new");
  EXPECT_EQ(Leftovers(), 0);
  EXPECT_EQ(fs::directory_iterator(dir_.file("study"))->path(), file);
}

// A link of another user's could lead to any file this user may write: a save onto it is
// refused before anything is written, with a box saying why (a file the user writes without
// the question says it could not open the file, and the log says why).
TEST_F(SaveSafety, ALinkOfAnotherUserIsRefusedBeforeAnythingIsWritten) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::FillSampleRecording(*dm_, 10);
  const std::string victim = dir_.file("victim");
  test::WriteFileBytes(victim, "victim");
  fs::create_symlink(victim, path_);
  ASSERT_TRUE(test::GiveToOtherUser(path_));
  {
    test::ScriptedUi ui;
    ui.expectMessage(path_ + ": The name is a symbolic link owned by another user").expectMessage("File Saving Aborted");
    EXPECT_EQ(dm_->SaveDataFile(path_), -1);
  }
  {
    test::ScriptedUi ui;
    ui.expectMessage("Could not Open File");
    EXPECT_FALSE(WriteUserFile(path_, "text"));
  }
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(test::ReadFileBytes(victim), "victim");
  EXPECT_EQ(Leftovers(), 0);
}

// Another file system mounted on the name: the rename onto it fails (EBUSY).
TEST_F(SaveSafety, AReplaceOntoAMountedNameSaysTheRenameFailedAndWhy) {
  test::WriteFileBytes(path_, "existing");
  test::WriteFileBytes(dir_.file("mounted"), "mounted");
  {
    const test::MountedOver mount(dir_.file("mounted"), path_);
    if (!mount.ok()) GTEST_SKIP() << mount.why();
    ExpectEachWriterSaysTheReplaceFailed(path_, EBUSY);
  }
  EXPECT_EQ(test::ReadFileBytes(path_), "existing");
}

// Another user's file in a shared folder with the sticky bit may be written by all but
// replaced only by its owner: the rename fails (EPERM). (A child process without privileges,
// as the superuser may replace anything.)
TEST_F(SaveSafety, AReplaceOfAnotherUsersFileInAStickyFolderSaysTheRenameFailedAndWhy) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string theirs = test::FileInStickyFolder(dir_.path().string(), "theirs.kvx", "theirs");
  EXPECT_EXIT(
      {
        ::chmod(tmp_.c_str(), 01777);
        if (!test::BecomeOtherUser()) std::_Exit(2);
        ExpectEachWriterSaysTheReplaceFailed(theirs, EPERM);
        std::_Exit(HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(test::ReadFileBytes(theirs), "theirs");
}

}  // namespace
}  // namespace lt
