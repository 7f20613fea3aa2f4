// Saves that are killed half way, that find the disk full, that are pointed at a name which
// is no file or at a link, or whose last step fails: the file there before stays whole, the
// user is told why, and nothing is left behind for good.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "kvx_fixtures.h"
#include "platform/files/file_replace.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/image_files.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/files/work_folder.h"
#include "recordings/files/written_file.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/recorder_header.h"
#include "support/other_user.h"
#include "support/race_step.h"
#include "support/repeated_names.h"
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

// On a full disk every writer fails, says so with the system's reason, and leaves the file it
// was to replace whole.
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
  const auto noSpace = [&disk](const char* file) {
    return "Could not write " + disk.file(file) + ": " + std::strerror(ENOSPC);
  };
  const Case cases[] = {
      {"LumatrackConfig.ini", [](test::ScriptedUi&) { return SaveSettings(AppSettings); }},
      {"DD.txt",
       [](test::ScriptedUi&) {
         Directory.DataDirectory = "/some/other/folder";
         return SaveDataDir();
       }},
      {"recording.kvx",
       [&](test::ScriptedUi& ui) {
         ui.expectMessage("File Exists... Overwrite?", mrYes)
             .expectMessage("Error in Function  kvxzip")
             .expectMessage(noSpace("recording.kvx"));
         return dm_->SaveDataFile(disk.file("recording.kvx")) == 0;
       }},
      {"image.ltb",
       [&](test::ScriptedUi& ui) {
         ui.expectFileDialog({true, disk.file("image.ltb"), 1})
             .expectMessage("File Exists... Overwrite?", mrYes)
             .expectMessage(noSpace("image.ltb"));
         SaveTestImage();
         return ui.messages.empty() || ui.messages.back().kind != MessageKind::Error;
       }},
      // The day sleep file, the ".ebe" and the one-second file are written so.
      {"ConsumerDL.bin",
       [&](test::ScriptedUi& ui) {
         ui.expectMessage(noSpace("ConsumerDL.bin"));
         return WriteUserFile(disk.file("ConsumerDL.bin"), std::string(596, 'd'));
       }},
      {"recording.pvt",
       [&](test::ScriptedUi&) {
         std::string failure;
         const bool copied = ReplaceFileWithCopy(disk.file("recording.pvt"), dir_.file("temp.pvt"), &failure);
         EXPECT_EQ(failure, noSpace("recording.pvt"));
         return copied;
       }},
  };
  for (const Case& c : cases) {
    test::ExpectFullDiskKeepsOldFile(disk, c.file, old, [&c] {
      test::ScriptedUi ui;
      return c.write(ui);
    });
  }
  EXPECT_EQ(Leftovers(), 0);
}

// The data-file library's working files cannot be made in a full temporary folder: the box
// keeps the library's text and adds the system's reason.
TEST_F(SaveSafety, AFullTemporaryFolderSaysWhyTheWorkingFilesFailed) {
  const test::SmallFileSystem disk(64 * 1024);
  if (!disk.ok()) GTEST_SKIP() << "no full disk to test with: " << disk.why();
  const test::ScopedEnv tmpdir("TMPDIR", disk.path().string());
  test::FillSampleRecording(*dm_, 10);
  disk.Fill();
  {
    test::ScriptedUi ui;
    ui.expectMessage("Error in Function  kvxmake").expectMessage(std::string(" file create error: ") + std::strerror(ENOSPC));
    EXPECT_EQ(dm_->SaveDataFile(path_), kKvxCreateError);
  }
  EXPECT_FALSE(fs::exists(path_));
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
  const std::string refusal = path_ + ": The name is a symbolic link owned by another user (nobody)";
  {
    test::ScriptedUi ui;
    ui.expectMessage(refusal).expectMessage("File Saving Aborted");
    EXPECT_EQ(dm_->SaveDataFile(path_), -1);
  }
  {
    test::ScriptedUi ui;
    ui.expectMessage("Could not Open File\n" + refusal);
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

// The data file's packing steps over temporary names already taken, as every replacement does,
// and leaves what was there alone.
TEST_F(SaveSafety, PackingStepsOverATemporaryNameAlreadyTaken) {
  test::WriteFileBytes(dir_.file(".lt-save-planted"), "planted");
  test::WriteFileBytes(dir_.file("victim"), "victim");
  fs::create_symlink(dir_.file("victim"), dir_.file(".lt-save-link"));
  test::WriteFileBytes(dir_.file("data.$$$"), "d");
  test::WriteFileBytes(dir_.file("headers.$$$"), "h");
  {
    const test::RepeatedNames names({"planted", "link", "other"});
    EXPECT_EQ(KvxPack(test::At(dir_.file("data.$$$")), test::At(dir_.file("headers.$$$")), dir_.file("rec.kvx")), kKvxOk);
  }
  EXPECT_TRUE(fs::is_regular_file(dir_.file("rec.kvx")));
  EXPECT_EQ(test::ReadFileBytes(dir_.file(".lt-save-planted")), "planted");
  EXPECT_EQ(test::ReadFileBytes(dir_.file("victim")), "victim");
  EXPECT_FALSE(fs::exists(dir_.file(".lt-save-other")));
}


// A file the user writes whose new file cannot even be begun says why, with the system's
// reason: a read-only file system, a folder this user may not write, a link of the user's
// that leads into a folder that is not there.
TEST_F(SaveSafety, AWriteThatCannotBeginSaysWhy) {
  fs::create_symlink(dir_.file("gone/away.txt"), dir_.file("dangling.txt"));
  {
    test::ScriptedUi ui;
    ui.expectMessage("Could not Open File\nCould not create a new file beside " + dir_.file("gone/away.txt") + ": " +
                     std::strerror(ENOENT));
    EXPECT_FALSE(WriteUserFile(dir_.file("dangling.txt"), "text"));
    EXPECT_EQ(ui.messages.at(0).caption, "Error");
  }
  const test::SmallFileSystem disk(64 * 1024);
  if (!disk.ok()) GTEST_SKIP() << "no read-only file system to test with: " << disk.why();
  test::WriteFileBytes(disk.file("export.txt"), "old");
  ASSERT_TRUE(disk.MakeReadOnly());
  {
    test::ScriptedUi ui;
    ui.expectMessage("Could not Open File\nCould not create a new file beside " + disk.file("export.txt") + ": " +
                     std::strerror(EROFS));
    EXPECT_FALSE(WriteUserFile(disk.file("export.txt"), "text"));
  }
  EXPECT_EQ(test::ReadFileBytes(disk.file("export.txt")), "old");

  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << "no permission to lack: " << why;
  ::chmod(dir_.path().c_str(), 0755);
  test::WriteFileBytes(dir_.file("image.ltb"), "old");
  ::chmod(dir_.file("image.ltb").c_str(), 0666);
  RecorderImage.assign(10, 1);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (!test::BecomeOtherUser()) std::_Exit(2);
        const std::string denied = "Could not create a new file beside " + dir_.file("image.ltb") + ": " +
                                   std::strerror(EACCES);
        test::ScriptedUi ui;
        ui.expectMessage("Could not Open File\n" + denied)
            .expectFileDialog({true, dir_.file("image.ltb"), 1})
            .expectMessage("File Exists... Overwrite?", mrYes)
            .expectMessage(denied);
        WriteUserFile(dir_.file("image.ltb"), "text");
        SaveTestImage();
        std::_Exit(HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(test::ReadFileBytes(dir_.file("image.ltb")), "old");
}

// A's link latest.kvx leads into B's folder project/out; while A is asked "File Exists...
// Overwrite?", B turns out into a link to A's own recordings. The save is refused before
// anything is written, naming B's link and B, and A's recording of that name stays whole.
TEST_F(SaveSafety, AFolderLinkOfAnotherUserSwappedInWhileAskedIsRefused) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::FillSampleRecording(*dm_, 10);
  fs::create_directories(dir_.file("project/out"));
  fs::create_directories(dir_.file("recordings"));
  test::WriteFileBytes(dir_.file("project/out/latest.kvx"), "B's copy");
  test::WriteFileBytes(dir_.file("recordings/latest.kvx"), "A's recording");
  fs::create_symlink("project/out/latest.kvx", dir_.file("latest.kvx"));
  const auto swapOut = [this] {
    fs::rename(dir_.file("project/out"), dir_.file("project/old"));
    fs::create_symlink("../recordings", dir_.file("project/out"));
    test::GiveToOtherUser(dir_.file("project/out"));
  };
  const auto swapBack = [this] {
    fs::remove(dir_.file("project/out"));
    fs::rename(dir_.file("project/old"), dir_.file("project/out"));
  };
  const std::string refusal = dir_.file("project/out") + ": The name is a symbolic link owned by another user (nobody)";
  {
    test::ScriptedUi ui;
    ui.expectMessage("File Exists... Overwrite?", mrYes, swapOut)
        .expectMessage("Error in Function  kvxzip")
        .expectMessage(refusal);
    EXPECT_NE(dm_->SaveDataFile(dir_.file("latest.kvx")), 0);
  }
  swapBack();
  {
    test::ScriptedUi ui;
    swapOut();
    ui.expectMessage("Could not Open File\n" + refusal);
    EXPECT_FALSE(WriteUserFile(dir_.file("latest.kvx"), "text"));
  }
  EXPECT_EQ(test::ReadFileBytes(dir_.file("recordings/latest.kvx")), "A's recording");
  EXPECT_EQ(test::ReadFileBytes(dir_.file("project/old/latest.kvx")), "B's copy");
  EXPECT_EQ(Leftovers(), 0);
}

// In a temporary folder others may write without the sticky bit, the private working folder of
// a save or an open can be renamed and a link put in its place at any moment: the working files
// go on in the folder made, and the folder the link leads to keeps every file, of the working
// files' names or not.
TEST_F(SaveSafety, AWorkFolderSwappedForALinkLeavesWhereItLeadsAlone) {
  ::chmod(tmp_.c_str(), 0777);
  const std::string victim = dir_.file("victim");
  fs::create_directory(victim);
  test::WriteFileBytes(victim + "/" + kDataWorkingFile, "chapter one");
  test::WriteFileBytes(victim + "/" + kHeadersWorkingFile, "chapter two");
  test::WriteFileBytes(victim + "/thesis.txt", "chapter three");
  const auto victimHolds = [&] {
    std::map<std::string, std::string> held;
    for (const auto& entry : fs::directory_iterator(victim)) held[entry.path().filename()] = test::ReadFileBytes(entry.path());
    return held;
  };
  const auto before = victimHolds();
  int swaps = 0;
  const test::ScopedRaceStep race([&](RaceWindow window, const std::string& name) {
    if (window != RaceWindow::FolderMade) return;
    ++swaps;
    fs::rename(name, dir_.file("moved-" + std::to_string(swaps)));
    fs::create_symlink(victim, name);
  });
  test::FillSampleRecording(*dm_, 10);
  ASSERT_EQ(dm_->SaveDataFile(path_), 0);
  CKVXDataManager opened;
  ASSERT_EQ(opened.OpenDataFile(path_), 0);
  EXPECT_EQ(swaps, 2);
  ASSERT_EQ(opened.channelCount, dm_->channelCount);
  const ChannelRecord& saved = dm_->channels[0];
  EXPECT_TRUE(std::equal(saved.values.begin(), saved.values.begin() + saved.header.epochCount,
                         opened.channels[0].values.begin()));
  EXPECT_EQ(victimHolds(), before);
}

}  // namespace
}  // namespace lt
