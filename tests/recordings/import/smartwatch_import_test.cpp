#include "recordings/import/smartwatch_import.h"

#include <gtest/gtest.h>

#include <string>

#include "import_fixture.h"
#include "recordings/data_manager.h"
#include "recordings/directories.h"
#include "recordings/import/import_messages.h"
#include "recordings/import/smartwatch_export.h"
#include "recordings/recorder_time.h"

namespace lt {
namespace {

const std::string kHead = "Apple Watch\nexport\n1.25\nsubject\n2019-08-16 10:30:00\nactivity,life\n";

class SmartwatchImport : public test::ImportTest {
protected:
  std::string Write(const std::string& text, const char* name = "watch.txt") {
    test::WriteFileBytes(dir_.file(name), text);
    return dir_.file(name);
  }
};

TEST_F(SmartwatchImport, BuildsTheAwRecordingThenSavesAndCharts) {
  ASSERT_EQ(ReadSmartwatchExport(Write(kHead + "12,3\n40,5\n7,0"), "LZCM"), 0);
  EXPECT_STREQ(DataManager.title, "AW");
  EXPECT_STREQ(DataManager.identification, "Apple Watch Actigraphy");
  EXPECT_EQ(DataManager.start, DateTimeToSeconds(10, 30, 0, 16, 8, 2019));
  EXPECT_EQ(DataManager.duration, 180u);
  test::ExpectChannels({{"ZCMa", "Apple Watch ZCM", 8, 1, 1, 600.0f}, {"LZCM", "Life ZCM", 88, 1, 1, 600.0f}}, 60, 3);
  EXPECT_EQ(test::ChannelValues(0), (std::vector<float>{12, 40, 7})) << "the last line without a line end is read";
  EXPECT_EQ(test::ChannelValues(1), (std::vector<float>{3, 5, 0}));
  test::ExpectDeviceTexts({"Apple Watch", "", "", "", ""});
  EXPECT_NE(LogText().find("Level 1: Saving\n"), std::string::npos);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"CloseGraphs", "ShowFileSummary", "SaveCommand", "ShowGraphs"}));
}

TEST_F(SmartwatchImport, CommandAsksForTheFileAndTheTestReaderReadsTheFixedFile) {
  ui_.expectFileDialog({false, "", 1});
  ImportSmartwatchFile();
  EXPECT_TRUE(services_.calls.empty());
  ASSERT_EQ(ui_.fileDialogs.size(), 1u);
  EXPECT_EQ(ui_.fileDialogs[0].filter, "txt text file|*.txt");

  const std::string path = Write(kHead + "1,2\n");
  Directory.DataDirectory = "/nonexistent-folder";
  ui_.expectFileDialog({true, path, 1});
  ImportSmartwatchFile();
  EXPECT_EQ(Directory.DataDirectory, dir_.path().string());
  EXPECT_STREQ(DataManager.channels[1].header.tag, "LZCM");

  Write(kHead + "1,2\n", kSmartwatchTestFileName);
  ImportSmartwatchTestFile();
  ASSERT_EQ(DataManager.channelCount, 2);
  EXPECT_STREQ(DataManager.channels[1].header.tag, "ZCMl");
}

TEST_F(SmartwatchImport, MalformedFiles) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // nullptr: a recording with these activity values
    std::vector<float> activity = {};
  };
  const Case cases[] = {
      {"empty", "", kSmartwatchNoStartText},
      {"truncated header", "a\nb\n1\nd\n", kSmartwatchNoStartText},
      {"six lines: two empty channels", kHead, nullptr, {}},
      {"crlf", "a\r\nb\r\n1\r\nd\r\n2019-08-16 10:30:00\r\nf\r\n4,1\r\n5,2\r\n", nullptr, {4, 5}},
      {"lf without a final line end", kHead + "4,1\n5,2", nullptr, {4, 5}},
      {"too few fields and not numbers", kHead + "4\n4,x\nq,1\n5,2\n", nullptr, {5}},
      {"binary junk", kHead + std::string("\x00\x01\xff\xfe\n", 5) + "5,2\n", nullptr, {5}},
      {"start before 1980", "a\nb\n1\nd\n1979-12-31 23:59:59\nf\n", kBadStartText},
      {"start past the recorder's range", "a\nb\n1\nd\n2048-01-19 03:14:08\nf\n", kBadStartText},
  };
  for (const auto& c : cases) {
    DataManager.InitDataManager("before", "before", 7);
    if (c.message) ui_.expectMessage(c.message);
    const int result = ReadSmartwatchExport(Write(c.text), "LZCM");
    if (c.message) {
      EXPECT_EQ(result, -1) << c.name;
      EXPECT_STREQ(DataManager.title, "before") << c.name;
    } else {
      ASSERT_EQ(result, 0) << c.name;
      ASSERT_EQ(DataManager.channelCount, 2) << c.name;
      EXPECT_EQ(test::ChannelValues(0), c.activity) << c.name;
      EXPECT_EQ(DataManager.channels[1].header.epochCount, c.activity.size()) << c.name;
    }
  }
  EXPECT_NE(LogText().find("Skipped 3 unreadable lines"), std::string::npos);

  ui_.expectMessage(kUnableToOpenFileText);
  EXPECT_EQ(ReadSmartwatchExport(dir_.file("missing.txt"), "LZCM"), -1);
}

}  // namespace
}  // namespace lt
