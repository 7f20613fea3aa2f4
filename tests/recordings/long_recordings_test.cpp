// Long recordings of few channels that the program makes and saves open again as saved at the
// default recording budget: the budget counts the channels a recording holds, each at its own
// length, not every slot at the longest channel's. Each test moves about 100 MB through a save
// and an open, as a 100-day import at one-second epochs does.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data_files_fixture.h"
#include "kvx_fixtures.h"
#include "recordings/data_manager.h"
#include "recordings/import/wireless_file.h"
#include "recordings/import/wireless_file_import.h"

namespace lt {
namespace {

// The demographics come back from a file as its area 1.
void ExpectDemographicsArea(CKVXDataManager& saved) {
  saved.appAreas[0] = {1, 2048, std::vector<std::uint8_t>(DemogRecord.text, DemogRecord.text + 2048)};
  saved.appAreaCount = 1;
}

class LongRecordings : public BudgetedDataFiles {
protected:
  ~LongRecordings() override { DataManager = CKVXDataManager{}; }

  void ExpectSavedAndOpenedAgain(CKVXDataManager& saved) {
    test::ScriptedUi script;
    ASSERT_EQ(saved.SaveDataFile(path), 0);
    auto opened = std::make_unique<CKVXDataManager>();
    ASSERT_EQ(opened->OpenDataFile(path), 0);
    ExpectDemographicsArea(saved);
    test::ExpectSameRecording(saved, *opened);
  }
};

// A wireless recorder's file of 100 days at one-second epochs: two channels of 8,640,000.
TEST_F(LongRecordings, AHundredDayImportAtOneSecondEpochs) {
  constexpr std::uint32_t kRecords = 100 * 86'400;
  std::string file;
  const auto put = [&file](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<char>(value >> (8 * i)));
  };
  put(kWirelessNewerMagic, 4);
  put(0, 4);
  put(0, 1);    // flags: two channels
  put(100, 2);  // days
  put(1234567, 4);
  put(1'600'000'000, 8);
  float epoch = 1.0f;
  std::uint32_t epochBits = 0;
  std::memcpy(&epochBits, &epoch, 4);
  put(epochBits, 4);
  put(kRecords, 4);
  const std::size_t head = file.size();
  file.resize(head + std::size_t{kRecords} * 4);
  for (std::uint32_t r = 0; r < kRecords; ++r) {
    const bool night = r % 86'400 < 28'800;
    const std::uint16_t activity = night ? r % 3 : (r * 2654435761u >> 20) % 400;
    const std::uint16_t light = night ? 0 : static_cast<std::uint16_t>(r / 60 % 1000);
    char* at = file.data() + head + std::size_t{r} * 4;
    at[0] = static_cast<char>(activity);
    at[1] = static_cast<char>(activity >> 8);
    at[2] = static_cast<char>(light);
    at[3] = static_cast<char>(light >> 8);
  }
  test::WriteFileBytes(dir.file("100 days.bin"), file);
  file = {};
  {
    test::ScriptedUi script;
    ASSERT_EQ(ReadWirelessFile(dir.file("100 days.bin")), 0);
  }
  ASSERT_EQ(DataManager.channelCount, 2);
  ASSERT_EQ(DataManager.channels[1].header.epochCount, kRecords);
  ExpectSavedAndOpenedAgain(DataManager);
}

// One channel longer than 26 slots of it fit the default budget (8,259,552 epochs).
TEST_F(LongRecordings, OneChannelOf8259553Epochs) {
  constexpr std::uint32_t kEpochs = 8'259'553;
  ChannelHeader h;
  CopyFixedText(h.tag, "ZCM");
  h.type = kTypeZcm;
  h.channelClass = kClassAutoRange;
  h.epochLength = 1;
  dm->InitDataManager("Zidiravez Data File", "Long", 1'400'000'000u);
  ASSERT_EQ(dm->AddChannel(h, kEpochs), 0);
  std::vector<float> values(kEpochs);
  for (std::uint32_t i = 0; i < kEpochs; ++i) values[i] = i % 86'400 < 28'800 ? 0.0f : static_cast<float>(i % 500);
  ASSERT_EQ(dm->AppendChannelData(0, kEpochs, values.data()), 0);
  dm->ClearLastValidFlag(0);
  dm->SetChannelScales();
  ExpectSavedAndOpenedAgain(*dm);
}

}  // namespace
}  // namespace lt
