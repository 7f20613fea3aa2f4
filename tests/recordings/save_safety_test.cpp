// Saves that are killed half way, that find the disk full, or that are pointed at a name
// which is no file: the file there before stays whole, and nothing is left behind for good.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
#include "recordings/recorder_header.h"
#include "recordings/work_folder.h"
#include "recordings/written_file.h"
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
  // Writers that do not ask refuse it as well.
  test::WriteFileBytes(dir_.file("temp.pvt"), "trials");
  EXPECT_FALSE(ReplaceFileWithCopy(path_, dir_.file("temp.pvt")));
  RecorderImage.assign(10, 1);
  {
    test::ScriptedUi ui;
    ui.expectFileDialog({true, path_, 1}).expectMessage("Unable to write the file " + dir_.file("recording.ltb"));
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
        if (::geteuid() == 0) {
          ::chmod(dir_.path().c_str(), 0777);
          if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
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
         ui.expectFileDialog({true, disk.file("image.ltb"), 1}).allowAnyMessage();
         SaveTestImage();
         return ui.messages.empty() || ui.messages.back().kind != MessageKind::Error;
       }},
      // The day sleep file, the ".ebe" and the one-second file are written so.
      {"ConsumerDL.bin",
       [&disk](test::ScriptedUi& ui) {
         ui.expectMessage("Could not Write File");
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

}  // namespace
}  // namespace lt
