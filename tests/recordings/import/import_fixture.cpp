#include "import_fixture.h"

#include <cstdlib>
#include <ctime>

#include "recordings/data_manager.h"
#include "recordings/directories.h"
#include "recordings/byte_fields.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"

namespace lt::test {

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  if (const char* old = std::getenv("TZ")) {
    previous_ = old;
    hadPrevious_ = true;
  }
  setenv("TZ", zone, 1);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (hadPrevious_) {
    setenv("TZ", previous_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

void ExpectChannels(const std::vector<ExpectedChannel>& rows, std::uint32_t epochLength,
                    std::uint32_t epochCount) {
  ASSERT_EQ(DataManager.channelCount, static_cast<int>(rows.size()));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const ChannelHeader& h = DataManager.channels[k].header;
    EXPECT_STREQ(h.tag, rows[k].tag) << k;
    EXPECT_STREQ(h.description, rows[k].description) << k;
    EXPECT_EQ(h.type, rows[k].type) << k;
    EXPECT_EQ(h.channelClass, rows[k].channelClass) << k;
    EXPECT_EQ(h.auxCode, rows[k].auxCode) << k;
    EXPECT_EQ(h.displayMax, rows[k].displayMax) << k;
    EXPECT_EQ(h.epochLength, epochLength) << k;
    EXPECT_EQ(h.epochCount, epochCount) << k;
    EXPECT_EQ(DataManager.channels[k].capacity, epochCount) << k;
  }
}

void ExpectDeviceTexts(const ImportDeviceTexts& texts) {
  for (int k = 0; k < DataManager.channelCount; ++k) {
    const ChannelHeader& h = DataManager.channels[static_cast<std::size_t>(k)].header;
    EXPECT_EQ(FieldText(h.maker), texts.maker) << k;
    EXPECT_EQ(FieldText(h.device), texts.device) << k;
    EXPECT_EQ(FieldText(h.serial), texts.serial) << k;
    EXPECT_EQ(FieldText(h.firmware), texts.firmware) << k;
    EXPECT_EQ(FieldText(h.hardware), texts.hardware) << k;
  }
}

std::vector<float> ChannelValues(int channel) {
  const ChannelRecord& c = DataManager.channels[static_cast<std::size_t>(channel)];
  return {c.values.begin(), c.values.begin() + c.header.epochCount};
}

ImportTest::ImportTest() {
  Directory.ProgramDirectory = dir_.path().string();
  Directory.DataDirectory = dir_.path().string();
  DebugLog.Open("DebugLog", 2);
  DataManager.InitDataManager("", "", 0);
  for (ChannelRecord& slot : DataManager.channels) slot = ChannelRecord{};
  RecorderHeader = RecorderHeaderRecord{};
}

std::string ImportTest::LogText() const { return ReadFileBytes(dir_.file("DebugLog.TXT")); }

}  // namespace lt::test
