// The application's own writers on a full disk, and pointed at a name that is no file:
// each says it failed, and the file it was to replace stays whole.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/windows/block_summary_window.h"
#include "app/windows/json_export_form.h"
#include "app/windows/text_export_form.h"
#include "app_fixture.h"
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
  const Case cases[] = {
      {"export.txt",
       [&] {
         ui_.expectMessage("File Exists... Overwrite?", mrYes).expectMessage("Could not Write File");
         return SaveTextFile(disk.file("export.txt"), 1);
       }},
      {"export.JSON",
       [&] {
         ui_.expectMessage("File Exists... Overwrite?", mrYes).expectMessage("Could not Write File");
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

}  // namespace
}  // namespace lt
