// The memory a decoded recording may take: worked out from the header and the stream before
// anything is made, refused with its figures when too large, and a decode that runs out of
// memory all the same puts the recording before back.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "decode/decode_fixture.h"
#include "platform/local_settings.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/decode/decode_plan.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/image_refusals.h"
#include "recordings/decode/pvt_file.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/demographics.h"
#include "recordings/logger.h"
#include "recordings/recording_budget.h"

namespace lt {
namespace {

using test::HeaderFields;
using test::ImageBuilder;

// Zero crossings, PIM, steps, life measures, events, light, temperature, user input and
// markers: nearly every channel a recorder can have.
constexpr std::uint32_t kManyChannels = 0x10 | 0x1 | 0x2 | 0x4 | 0x8 | 0x2000 | 0x4000 | 0x40000 | 0x100000 | 0x1000000;
constexpr std::uint32_t kYearOfMinutes = 365 * 1440;

// Skip records for this many epochs.
ImageBuilder Skipping(std::uint64_t epochs) {
  ImageBuilder image;
  for (; epochs > 0; epochs -= std::min<std::uint64_t>(epochs, 0xFFFF))
    image.Record(test::kRecSkip).Word(static_cast<std::uint16_t>(std::min<std::uint64_t>(epochs, 0xFFFF)));
  return image;
}

ImageDecodePlan Plan(const HeaderFields& f, const ImageBuilder& image) {
  const test::Bytes block = test::HeaderBlock(f, image.bytes().size());
  RecorderHeaderRecord header;
  DecodeRecorderHeader(block.data(), block.size(), header);
  return PlanImageDecode(header, image.bytes(), ChooseImageDecoder(header));
}

class RecordingBudgetTest : public test::DecodeTest {
protected:
  RecordingBudgetTest() {
    SetLocalSettingsFolder(dir_.path().string());
    DebugLog.Open("DebugLog", 1);
  }
  ~RecordingBudgetTest() override { DebugLog = TLogger{}; }
};

TEST_F(RecordingBudgetTest, TheSettingOrTheSmallerOfOneGiBAndHalfThePhysicalMemory) {
  const std::uint64_t physical =
      static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t byDefault = std::min<std::uint64_t>(1024 * kMiB, physical / 2);
  EXPECT_EQ(RecordingMemoryBudget(), byDefault);
  struct Case {
    const char* setting;
    std::uint64_t budget;
  };
  const Case cases[] = {
      {"512", 512 * kMiB}, {" 64 ", 64 * kMiB}, {"1048576", 1048576 * kMiB}, {"3000", 3000 * kMiB},
      {"0", byDefault},    {"-5", byDefault},   {"1e3", byDefault},          {"1048577", byDefault},
      {"99999999999999999999999", byDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    SetLocalSetting(kRecordingBudgetKey, c.setting);
    EXPECT_EQ(RecordingMemoryBudget(), c.budget);
  }
  const std::string log = test::ReadFileBytes(DebugLog.FilePath());
  EXPECT_NE(log.find("Memory/RecordingMiB=1e3 is not a number of MiB from 1 to 1048576: the default is used"),
            std::string::npos)
      << log;
}

// The figure is the epochs the stream really yields, within the header's count, in every
// channel the decoder makes: a year of minutes stays far inside the default budget.
TEST_F(RecordingBudgetTest, TheEpochsAreWhatTheStreamYieldsAndAYearStaysWellInside) {
  HeaderFields f;
  f.firmwareVersion = 2000;
  f.modeFlags = kManyChannels;
  struct Case {
    const char* name;
    std::uint32_t sampleCount;
    ImageBuilder image;
    std::uint32_t epochs;
  };
  ImageBuilder week = Skipping(7 * 1440);
  ImageBuilder twoData;
  for (int i = 0; i < 2; ++i) twoData.Record(test::kRecData).Word(1).Long(2).Long(3).Word(4).Word(5);
  const Case cases[] = {
      {"a year", kYearOfMinutes, Skipping(kYearOfMinutes), kYearOfMinutes},
      {"a week claiming four billion", 0xFFFFFFFF, week, 7 * 1440},
      {"a week cut to its header's count", 1000, week, 1000},
      {"two data epochs claiming none (repaired)", 0, twoData, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.sampleCount = c.sampleCount;
    const ImageDecodePlan plan = Plan(f, c.image);
    EXPECT_EQ(plan.epochs, c.epochs);
    EXPECT_EQ(OversizedRecordingText(PlannedRecordingSize(plan), RecordingRoad::Image), "");
  }
  f.sampleCount = kYearOfMinutes;
  const ImageDecodePlan year = Plan(f, Skipping(kYearOfMinutes));
  const RecordingSize size = PlannedRecordingSize(year);
  ASSERT_EQ(year.channels.channels.size(), 12u);
  EXPECT_EQ(size.channels, 12);
  EXPECT_EQ(size.longest, kYearOfMinutes);
  EXPECT_EQ(size.bytes, 525'600u * 12 * 5);  // 30.1 MiB
  EXPECT_LT(size.bytes * 16, 1024 * kMiB);

  // The budget holds to the byte: 31 MiB take the year, 30 do not.
  SetLocalSetting(kRecordingBudgetKey, "31");
  EXPECT_EQ(OversizedRecordingText(size, RecordingRoad::Image), "");
  SetLocalSetting(kRecordingBudgetKey, "30");
  EXPECT_EQ(OversizedRecordingText(size, RecordingRoad::Image),
            "This recorder image would decode to 12 channels of up to 525600 epochs, a recording of 31 MiB; at most 30 "
            "MiB are allowed (Memory/RecordingMiB). Nothing was decoded.");
}

// Every road words its refusal alike: what the recording would be, the budget and its setting.
TEST_F(RecordingBudgetTest, EveryRoadRefusesInTheSameFigures) {
  SetLocalSetting(kRecordingBudgetKey, "1");
  RecordingSize one;
  one.Add(209'716);
  EXPECT_EQ(one.bytes, 1'048'580u);
  const char* figures = " 1 channel of up to 209716 epochs, a recording of 2 MiB; at most 1 MiB are allowed "
                        "(Memory/RecordingMiB). ";
  EXPECT_EQ(OversizedRecordingText(one, RecordingRoad::Image),
            std::string("This recorder image would decode to") + figures + "Nothing was decoded.");
  EXPECT_EQ(OversizedRecordingText(one, RecordingRoad::Import),
            std::string("This file would import to") + figures + "Nothing was imported.");
  EXPECT_EQ(OversizedRecordingText(one, RecordingRoad::DataFile),
            std::string("This data file would open to") + figures + "Nothing was opened.");
  EXPECT_EQ(OversizedRecordingText(one, RecordingRoad::DerivedChannels),
            std::string("With the channels to add this recording would grow to") + figures + "Nothing was added.");
  // Channels of their own lengths: the longest is named, all are counted.
  RecordingSize mixed;
  mixed.Add(100'000, 2);
  mixed.Add(10);
  EXPECT_EQ(mixed.bytes, 1'000'050u);
  EXPECT_EQ(OversizedRecordingText(mixed, RecordingRoad::DataFile), "");
  mixed.Add(10'000);
  EXPECT_EQ(OversizedRecordingText(mixed, RecordingRoad::DataFile),
            "This data file would open to 4 channels of up to 100000 epochs, a recording of 2 MiB; at most 1 MiB are "
            "allowed (Memory/RecordingMiB). Nothing was opened.");
}

// Application areas take no epochs: their share is named beside the channels, so that the
// figures add up, in a unit that does not make a few bytes look like a MiB.
TEST_F(RecordingBudgetTest, ARefusalNamesTheApplicationAreasShare) {
  SetLocalSetting(kRecordingBudgetKey, "1");
  const struct {
    std::uint64_t areas;
    const char* share;
  } cases[] = {{0, ""},
               {3, " and 3 bytes of application areas"},
               {1536, " and 2 KiB of application areas"},
               {40 * kMiB, " and 40 MiB of application areas"}};
  for (const auto& c : cases) {
    RecordingSize size;
    size.Add(209'716);
    size.AddAreas(c.areas);
    EXPECT_EQ(OversizedRecordingText(size, RecordingRoad::DataFile),
              std::string("This data file would open to 1 channel of up to 209716 epochs") + c.share +
                  ", a recording of " + std::to_string((size.bytes + kMiB - 1) / kMiB) +
                  " MiB; at most 1 MiB are allowed (Memory/RecordingMiB). Nothing was opened.")
        << c.areas;
  }
}

// A recording in use before each decode: what a refused or failed decode must leave.
class DecodeMemoryTest : public RecordingBudgetTest {
protected:
  DecodeMemoryTest() {
    DataManager = CKVXDataManager{};
    test::AddTestChannel("KEPT", 8, 60, {1, 2, 3});
    DataManager.appAreaCount = 1;
    DataManager.appAreas[0] = {7, 3, {1, 2, 3}};
    CopyFixedText(DemogRecord.pname, "Before");
    CopyFixedText(LastFilePath.fullPath, "before.kvx");
  }
  ~DecodeMemoryTest() override { DataManager = CKVXDataManager{}; }

  void ExpectRecordingBefore() {
    ASSERT_EQ(DataManager.channelCount, 1);
    EXPECT_EQ(FieldText(DataManager.channels[0].header.tag), "KEPT");
    EXPECT_EQ(ValuesOf(DataManager.channels[0]), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(DataManager.channels[0].capacity, 3u);
    EXPECT_EQ(DataManager.appAreas[0].data, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(FieldText(DemogRecord.pname), "Before");
    EXPECT_EQ(FieldText(LastFilePath.fullPath), "before.kvx");
  }
};

// 1,024 bytes of skip records for 16,776,960 epochs, under a budget of 50 MiB.
TEST_F(DecodeMemoryTest, AnImageTooLargeForTheBudgetIsRefusedBeforeAnythingChanges) {
  struct Case {
    const char* name;
    std::uint16_t firmwareVersion;
    std::uint32_t modeFlags;
    const char* figures;
  };
  const Case cases[] = {
      {"newer decoder", 2000, 0x10 | 0x1,
       "2 channels of up to 16776960 epochs and 3 bytes of application areas, a recording of 160 MiB"},
      {"older decoder, reaction test", 900, 0x10 | 0x1 | 0x400000,
       "1 channel of up to 16776960 epochs and 3 bytes of application areas, a recording of 80 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeaderFields f;
    f.firmwareVersion = c.firmwareVersion;
    f.modeFlags = c.modeFlags;
    f.subjectId = std::string("\x02") + "Someone";  // the decoder would move it
    f.sampleCount = 0xFFFFFFFF;
    Load(f, Skipping(256 * 0xFFFF));  // 1,024 bytes
    const auto header = EncodeRecorderHeader(RecorderHeader);
    SetLocalSetting(kRecordingBudgetKey, "50");
    const std::string expected = std::string("This recorder image would decode to ") + c.figures +
                                 "; at most 50 MiB are allowed (Memory/RecordingMiB). Nothing was decoded.";
    ui_.expectMessage(expected);

    EXPECT_EQ(UnpackImage(), -1);
    EXPECT_EQ(ui_.messages.back().kind, MessageKind::Error);
    ExpectRecordingBefore();
    EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), header);
    EXPECT_TRUE(services_.calls.empty());  // not even the please-wait window
    EXPECT_FALSE(std::filesystem::exists(dir_.file(kPvtFileName)));
    EXPECT_NE(test::ReadFileBytes(DebugLog.FilePath()).find(expected), std::string::npos);
  }
}

// A decoded recording carries over the application areas of the one in use, so they count
// in its figures: a week that fits the budget alone is refused beside 2 MiB of areas.
TEST_F(DecodeMemoryTest, TheAreasADecodeCarriesOverCountInItsFigures) {
  HeaderFields f;
  f.firmwareVersion = 2000;
  f.modeFlags = 0x10 | 0x1;
  f.sampleCount = 7 * 1440;
  Load(f, Skipping(7 * 1440));
  SetLocalSetting(kRecordingBudgetKey, "2");
  EXPECT_EQ(ImageRefusalText(RecorderHeader, RecorderImage), "");
  DataManager.appAreas[0].data.assign(2 * kMiB, 7);
  const std::string expected =
      "This recorder image would decode to 2 channels of up to 10080 epochs and 2 MiB of application areas, a "
      "recording of 3 MiB; at most 2 MiB are allowed (Memory/RecordingMiB). Nothing was decoded.";
  EXPECT_EQ(ImageRefusalText(RecorderHeader, RecorderImage), expected);
  ui_.expectMessage(expected);
  EXPECT_EQ(UnpackImage(), -1);
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(DataManager.appAreas[0].data.size(), 2 * kMiB);
}

// Headers that turn on neither a channel nor a reaction test: whatever sample count they
// claim, the image is refused before its stream is read, saying what was found.
TEST_F(DecodeMemoryTest, AnImageWithNothingToDecodeIsRefusedAsSuch) {
  struct Case {
    const char* name;
    std::uint16_t firmwareVersion;
    std::uint32_t modeFlags;
    const char* found;
  };
  const Case cases[] = {
      {"untagged, the event beep only", 800, 0x100, "00000100 turn on none with firmware 0332"},
      {"tagged, watch functions only", 1024, 0x10 | 0x8000 | 0x10000, "00018010 turn on none with firmware 0400"},
      {"a light sensor older firmware has not", 37, 0x100000, "00100000 turn on none with firmware 0037"},
  };
  ImageBuilder anyBytes;
  for (std::uint8_t b = 0; b < 16; ++b) anyBytes.Byte(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeaderFields f;
    f.firmwareVersion = c.firmwareVersion;
    f.modeFlags = c.modeFlags;
    f.sampleCount = 0xFFFFFFFF;
    Load(f, anyBytes);
    const auto header = EncodeRecorderHeader(RecorderHeader);
    const std::string expected =
        std::string("This recorder image has no channel to decode: its mode flags ") + c.found + ". Nothing was decoded.";
    EXPECT_EQ(PlanImageDecode(RecorderHeader, RecorderImage, ChooseImageDecoder(RecorderHeader)).epochs, 0u);
    EXPECT_EQ(ImageRefusalText(RecorderHeader, RecorderImage), expected);
    ui_.expectMessage(expected);

    EXPECT_EQ(UnpackImage(), -1);
    EXPECT_TRUE(ui_.scriptDone());
    ExpectRecordingBefore();
    EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), header);
    EXPECT_TRUE(services_.calls.empty());
  }
}

// The newer decoder's corruption box comes after the channels are made and the epochs read:
// memory running out there leaves the recording, header and demographics of before.
TEST_F(DecodeMemoryTest, RunningOutOfMemoryWhileDecodingPutsEverythingBack) {
  HeaderFields f;
  f.firmwareVersion = 2000;
  f.modeFlags = kManyChannels;
  f.subjectId = std::string("\x02") + "Someone";
  f.sampleCount = 0;
  ImageBuilder image = Skipping(5000);
  image.Byte(0x00);  // no sync byte: the stream is corrupt here
  Load(f, image);
  const auto header = EncodeRecorderHeader(RecorderHeader);
  {
    test::OutOfMemoryUi oom;
    oom.expectMessage("There is not enough memory to decode this recorder image. The recording in use is unchanged.");
    EXPECT_EQ(UnpackImage(), -1);
    EXPECT_TRUE(oom.thrown);
    EXPECT_TRUE(oom.scriptDone());
  }
  ExpectRecordingBefore();
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), header);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"show", "hide"}));

  // The same image decodes when memory suffices.
  ui_.expectMessage(
         "A possible corruption in the data download was discovered.\n"
         "You will be prompted to save the binary file. Please do this\n"
         "and the following KVX file so we can attempt to repair it.")
      .expectFileDialog({});
  EXPECT_EQ(UnpackImage(), 0);
  EXPECT_EQ(DataManager.channels[0].header.epochCount, 5000u);
  EXPECT_EQ(FieldText(DemogRecord.pname), "Someone");
}

}  // namespace
}  // namespace lt
