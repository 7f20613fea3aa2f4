#include "recordings/import/nxr_logger_import.h"

#include <gtest/gtest.h>

#include <string>

#include "byte_builder.h"
#include "import_fixture.h"
#include "recordings/data_manager.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/import/import_messages.h"

namespace lt {
namespace {

using test::ByteBuilder;
using test::kRecorderEpochUnixSeconds;

constexpr std::uint32_t kStart = 1'262'304'000;  // 2020-01-01 00:00:00 recorder time

struct Rec {
  std::int16_t activity, perf, sleep, onWrist, block;
};

ByteBuilder NxrFile(std::uint64_t count, const std::vector<Rec>& records,
                    std::uint64_t startMs = (kRecorderEpochUnixSeconds + kStart) * 1000ull + 999) {
  ByteBuilder b;
  b.u64(startMs).u64(count).zeros(24);
  for (const Rec& r : records) b.i16(r.activity).i16(r.perf).i16(r.sleep).i16(r.onWrist).i16(r.block).zeros(6);
  return b;
}

class NxrLoggerImport : public test::ImportTest {
protected:
  int Read(const ByteBuilder& b) {
    test::WriteFileBytes(dir_.file("log.nxr"), b.text());
    return ReadNxrLoggerFile(dir_.file("log.nxr"));
  }
};

TEST_F(NxrLoggerImport, FiveOneMinuteChannels) {
  ASSERT_EQ(Read(NxrFile(3, {{100, 873, 1, -5, -1}, {0, 0, 0, 0, 0}, {-3, -12, 1, 3, 5}})), 0);
  EXPECT_EQ(NxrFileHeader.count, 3u);
  EXPECT_EQ(RecorderImage.size(), 48u);
  ASSERT_EQ(BuildRecordingFromNxrLogger(), 0);

  EXPECT_STREQ(DataManager.title, "Zidiravez Data File");
  EXPECT_STREQ(DataManager.identification, "Download From NXR-logger");
  EXPECT_EQ(DataManager.start, kStart) << "milliseconds cut to whole seconds";
  EXPECT_EQ(DataManager.duration, 180u);
  test::ExpectChannels({{"ZCM", "Zero Crossing", 8, 1, 1, 512.0f},
                        {"PERF", "Performance Channel", 17, 1, 1, 100.0f},
                        {"SLEEP", "Sleep Channel", 9, 3, 2, 1.0f},
                        {"ONWS", "On Wrist", 58, 1, 1, 1.0f},
                        {"SBLK", "Sleep Block", 9, 3, 2, 1.0f}},
                       60, 3);
  EXPECT_EQ(test::ChannelValues(0), (std::vector<float>{100, 0, -3}));
  EXPECT_EQ(test::ChannelValues(1), (std::vector<float>{87.3f, 0.0f, -1.2f}));
  EXPECT_EQ(test::ChannelValues(2), (std::vector<float>{1, 0, 1}));
  EXPECT_EQ(test::ChannelValues(3), (std::vector<float>{1, 0, 3}));  // negative on-wrist reads as on the wrist
  EXPECT_EQ(test::ChannelValues(4), (std::vector<float>{0, 1, 1}));  // a sleep block from field value 0 on

  test::ExpectDeviceTexts({"KVX", "NXR-logger", "00000", "0000", kNxrHardwareText});
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"CloseGraphs"}));
}

TEST_F(NxrLoggerImport, MalformedFiles) {
  struct Case {
    const char* name;
    ByteBuilder file;
    const char* message;         // refused by the reader or the builder
    std::uint32_t epochs = 0;    // else: the recording's epoch count
  };
  auto cut = [](ByteBuilder b, std::size_t size) {
    b.bytes.resize(size);
    return b;
  };
  const Case cases[] = {
      {"empty", ByteBuilder{}, kShortHeaderText},
      {"truncated header", cut(NxrFile(1, {{1, 2, 3, 4, 5}}), 39), kShortHeaderText},
      {"no records", NxrFile(0, {}), nullptr, 0},
      {"truncated record", cut(NxrFile(2, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}), 40 + 16 + 15), nullptr, 1},
      {"count far beyond the file", NxrFile(~0ull, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}), nullptr, 2},
      {"count below the records present", NxrFile(1, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}), nullptr, 1},
      {"start before 1980", NxrFile(1, {{1, 2, 3, 4, 5}}, 1000), kBadStartText},
      {"start beyond any calendar", NxrFile(1, {{1, 2, 3, 4, 5}}, ~0ull), kBadStartText},
  };
  for (const auto& c : cases) {
    DataManager.InitDataManager("before", "before", 7);
    if (c.message) ui_.expectMessage(c.message);
    const int result = Read(c.file) == 0 ? BuildRecordingFromNxrLogger() : -1;
    if (c.message) {
      EXPECT_EQ(result, -1) << c.name;
      EXPECT_STREQ(DataManager.title, "before") << c.name;
    } else {
      ASSERT_EQ(result, 0) << c.name;
      ASSERT_EQ(DataManager.channelCount, 5) << c.name;
      for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(DataManager.channels[static_cast<std::size_t>(k)].header.epochCount, c.epochs) << c.name;
      }
      EXPECT_EQ(DataManager.duration, c.epochs * 60) << c.name;
    }
  }
  EXPECT_NE(LogText().find("File ends early: 2 of 18446744073709551615 records"), std::string::npos);
}

TEST_F(NxrLoggerImport, ARefusedFileKeepsTheImageBufferAndHead) {
  ASSERT_EQ(Read(NxrFile(1, {{1, 2, 3, 4, 5}})), 0);
  ui_.expectMessage(kShortHeaderText);
  ByteBuilder shortFile;
  shortFile.zeros(39);
  EXPECT_EQ(Read(shortFile), -1);
  EXPECT_EQ(NxrFileHeader.count, 1u);
  EXPECT_EQ(RecorderImage.size(), 16u);
  ui_.expectMessage(kUnableToOpenFileText);
  EXPECT_EQ(ReadNxrLoggerFile(dir_.file("missing.nxr")), -1);
  EXPECT_EQ(RecorderImage.size(), 16u);
}

}  // namespace
}  // namespace lt
