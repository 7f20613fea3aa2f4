// The sleep/wake file for FAST and FAST started on it: the file's layout over the
// analysis range, its path, the refusals, and the outside program receiving the path.
#include "app/exports/fast_export.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "app/app_fixture.h"
#include "app/exports/fast_export_support.h"
#include "platform/local_settings.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/directories.h"

namespace lt {
namespace {

class FastExportTest : public test::AppTest {
protected:
  // Activity, an early sleep channel (type 9), the later one (type 18) and sleep blocks.
  FastExportTest() {
    MakeRecording({{"ZCM", 8, {5, 5, 5, 5, 5, 5}},
                   {"SLEEP", 9, {0, 0, 0, 0, 0, 0}},
                   {"SLEEP", 18, {1, 1, 0, 1, 1, 1}},
                   {"SBLK", 10, {1, 0, 1, 1, 1, 1}}});
    CopyFixedText(LastFilePath.fullPath, "night");
  }

  static void SetAnalysisArea(const std::string& text, int index = 0) {
    ApplicationArea& area = DataManager.appAreas[std::size_t(index)];
    area.number = kAnalysisRangeArea;
    area.data.assign(text.begin(), text.end());
    area.size = std::int32_t(text.size());
    DataManager.appAreaCount = std::max(DataManager.appAreaCount, index + 1);
  }

  static std::string Text(std::int32_t first, std::int32_t end) {
    return FastFileText(DataManager, FindFastChannels(DataManager), first, end);
  }

  std::string EbePath() const { return File("night.ebe"); }
};

TEST_F(FastExportTest, TheAnalysisRangeComesFromArea95) {
  std::int32_t first = -7, end = -7;
  EXPECT_EQ(FindAnalysisRange(DataManager, first, end), 0);
  EXPECT_EQ(first, -7);

  SetAnalysisArea("AnE1= 1 AnEn= 2", 0);
  DataManager.appAreas[0].number = 1;  // another area: its keys are not read
  SetAnalysisArea("Study AnE1= 12 and AnEn=:345", 1);
  EXPECT_EQ(FindAnalysisRange(DataManager, first, end), 1);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(end, 345);

  SetAnalysisArea("AnE1= 99999999999 AnEn= 3", 1);
  EXPECT_EQ(FindAnalysisRange(DataManager, first, end), 1);
  EXPECT_EQ(first, std::numeric_limits<std::int32_t>::max());

  first = end = -7;
  SetAnalysisArea("AnE1= 12", 1);  // no end
  EXPECT_EQ(FindAnalysisRange(DataManager, first, end), -1);
  EXPECT_EQ(first, -7);

  // Only the areas the recording counts are searched.
  DataManager.appAreaCount = 1;
  DataManager.appAreas[0].number = 1;
  EXPECT_EQ(FindAnalysisRange(DataManager, first, end), 0);
}

TEST_F(FastExportTest, TheFileTakesTheLastSleepChannelWithinTheSleepBlocks) {
  const FastChannels channels = FindFastChannels(DataManager);
  EXPECT_EQ(channels.sleep, 2);  // type 18 after type 9: the higher index
  EXPECT_EQ(channels.blocks, 3);
  // Without area 95: epochs 0 .. count - 3. Epoch 1 is asleep outside a block: "0".
  EXPECT_EQ(Text(0, 6 - 2), "03/07/24,09:05:00,60\nTest Recording\n1\n0\n0\n1\n");
  // The range's start in minutes; a range past the recording ends with it.
  EXPECT_EQ(Text(1, 3), "03/07/24,09:06:00,60\nTest Recording\n0\n0\n");
  EXPECT_EQ(Text(4, 900), "03/07/24,09:09:00,60\nTest Recording\n1\n1\n");
  EXPECT_EQ(Text(5, 2), "03/07/24,09:10:00,60\nTest Recording\n");
}

TEST_F(FastExportTest, ALoggersBlockChannelIsNoSleepChannel) {
  // An NXR logger's recording: its "SBLK" carries the sleep type 9 too.
  MakeRecording({{"ZCM", 8, {5, 5}}, {"SLEEP", 9, {1, 1}}, {"SBLK", 9, {1, 0}}});
  const FastChannels channels = FindFastChannels(DataManager);
  EXPECT_EQ(channels.sleep, 1);
  EXPECT_EQ(channels.blocks, 2);
  EXPECT_EQ(Text(0, 2), "03/07/24,09:05:00,60\nTest Recording\n1\n0\n");
  // Without a block channel the sleep channel alone decides.
  MakeRecording({{"SLEEP", 18, {1, 0, 1}}});
  EXPECT_EQ(Text(0, 3), "03/07/24,09:05:00,60\nTest Recording\n1\n0\n1\n");
}

TEST_F(FastExportTest, TheFileGoesToTheDataDirectoryUnderTheFilesBaseName) {
  Directory.DataDirectory = "/data";
  EXPECT_EQ(FastFilePath(), "/data/night.ebe");
  CopyFixedText(LastFilePath.fullPath, "/elsewhere/night.of.day.kvx");  // after a save: the whole path
  EXPECT_EQ(FastFilePath(), "/data/night.ebe");
}

TEST_F(FastExportTest, NoSleepChannelOrNoFastWritesNothing) {
  MakeRecording({{"ZCM", 8, {5, 5, 5}}});
  ui_.expectMessage("Error... Sleep Channel not found.");
  EXPECT_FALSE(RunFastExport());
  EXPECT_EQ(ui_.messages.back().caption, "Fast Error");

  MakeRecording({{"SLEEP", 9, {1, 1, 1}}});
  ui_.expectMessage("Error... FAST not found.");
  EXPECT_FALSE(RunFastExport());  // no setting
  EXPECT_EQ(ui_.messages.back().caption, "FAST Error");

  SetLocalSetting(kFastProgramSetting, File("missing"));
  ui_.expectMessage("Error... FAST not found.");
  EXPECT_FALSE(RunFastExport());

  test::WriteFileBytes(File("not-a-program"), "#!/bin/sh\n");  // not executable
  SetLocalSetting(kFastProgramSetting, File("not-a-program"));
  ui_.expectMessage("Error... FAST not found.");
  EXPECT_FALSE(RunFastExport());
  EXPECT_FALSE(std::filesystem::exists(EbePath()));
}

TEST_F(FastExportTest, FastReceivesTheFilesPathAsItsOneArgument) {
  CopyFixedText(LastFilePath.fullPath, "it's a \"night\" out");
  const std::string ebe = File("it's a \"night\" out.ebe");
  test::WriteFileBytes(ebe, "an older export, longer than the new one\n\n\n\n\n\n\n\n\n\n\n\n");
  const test::FastStandIn fast(dir_.path().string());
  ASSERT_TRUE(RunFastExport());
  EXPECT_EQ(fast.Received(), "1\n" + ebe + "\n");
  EXPECT_EQ(test::ReadFileBytes(ebe), "03/07/24,09:05:00,60\nTest Recording\n1\n0\n0\n1\n");
  // Written whole and renamed: nothing but the export is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "it's a \"night\" out.ebe" || name == "DebugLog.TXT" || name == "LumatrackLocal.ini" ||
                name == "LumatrackLocal.ini.lock" || name.rfind("fast", 0) == 0 || name == "no-processes")
        << name;
  }
}

TEST_F(FastExportTest, AProgramThatDoesNotStartIsReportedAsNotFound) {
  // Runnable by its mode, but its interpreter is missing.
  const std::string program = File("fast");
  test::WriteFileBytes(program, "#!/no/such/interpreter\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  SetLocalSetting(kFastProgramSetting, program);
  ui_.expectMessage("Error... FAST not found.");
  EXPECT_FALSE(RunFastExport());
  EXPECT_EQ(ui_.messages.back().caption, "FAST Error");
}

TEST_F(FastExportTest, AFileThatCannotBeWrittenIsReported) {
  const test::FastStandIn fast(dir_.path().string());
  Directory.DataDirectory = File("no such folder");
  ui_.expectMessage("Could not Open File\nCould not create a new file beside " + FastFilePath() + ": " +
                    std::strerror(ENOENT));
  EXPECT_FALSE(RunFastExport());
  EXPECT_EQ(ui_.messages.back().caption, "Error");
}

}  // namespace
}  // namespace lt
