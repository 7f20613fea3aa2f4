#include "recordings/import/one_second_zcm_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "import_fixture.h"
#include "recordings/data_manager.h"
#include "recordings/import/import_channels.h"

namespace lt {
namespace {

class OneSecondZcmFile : public test::ImportTest {
protected:
  void Recording(const std::vector<float>& values) {
    DataManager.InitDataManager("AW", "", 0);
    const ImportChannelSpec zcm{"ZCMa", "Apple Watch ZCM", 8, kClassAutoRange, 1, 600.0f};
    const auto n = static_cast<std::uint32_t>(values.size());
    DataManager.AddChannel(MakeImportChannelHeader(zcm, {}, 60, n), n);
    DataManager.AppendChannelData(0, n, values.data());
  }

  // The file's expected text: the first line, then the lines of each value.
  static std::string Expected(const std::vector<std::pair<int, int>>& spreads) {
    std::string text = "1271288400\n";
    for (const auto& [q, last] : spreads) {
      for (int i = 0; i < 59; ++i) text += std::to_string(q) + "\n";
      text += std::to_string(last) + "\n";
    }
    return text;
  }

  std::string Written() const { return test::ReadFileBytes(dir_.file(kOneSecondFileName)); }
};

TEST_F(OneSecondZcmFile, SpreadsEachEpochOfThePageOverSixtyLines) {
  Recording({1000, 125.9f, 59, -125, 60});
  services_.pageStart = 1;
  services_.pageLength = 3;
  WriteOneSecondZcmFile();
  EXPECT_EQ(Written(), Expected({{2, 7}, {0, 59}, {-2, -7}}));
}

TEST_F(OneSecondZcmFile, PagesBeyondTheRecordingAreCut) {
  struct Case {
    std::int32_t start, length;
    std::vector<std::pair<int, int>> spreads;
  };
  const Case cases[] = {
      {3, 10, {{1, 1}}},  // runs past the end: only epoch 3
      {7, 5, {}},         // starts past the end
      {-2, 3, {{2, 7}}},  // a negative start counts from epoch 0
      {0, -1, {}},
  };
  Recording({125, 0, 0, 60});
  for (const auto& c : cases) {
    services_.pageStart = c.start;
    services_.pageLength = c.length;
    WriteOneSecondZcmFile();
    EXPECT_EQ(Written(), Expected(c.spreads)) << c.start << " " << c.length;
  }

  DataManager.InitDataManager("", "", 0);
  WriteOneSecondZcmFile();
  EXPECT_EQ(Written(), "1271288400\n") << "no channel: the first line only";
}

TEST_F(OneSecondZcmFile, AFileThatCannotBeCreatedIsReported) {
  std::filesystem::create_directory(dir_.file(kOneSecondFileName));
  ui_.expectMessage(std::string("Could not Open File\n") + kOneSecondFileName + ": The chosen name is not a regular file");
  WriteOneSecondZcmFile();
}

}  // namespace
}  // namespace lt
