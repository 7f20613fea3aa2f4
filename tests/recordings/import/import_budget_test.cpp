// Every importer is held to the recording budget, as decoding and opening are: a file whose
// recording would not fit is refused with its figures before anything changes, one that fits
// to the last epoch is imported, and what was imported and saved opens again under the same
// setting, while a recording one epoch longer is refused by the open in the same figures.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "byte_builder.h"
#include "import_fixture.h"
#include "platform/local_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/import/heart_rate_import.h"
#include "recordings/import/nxr_logger_import.h"
#include "recordings/import/smartwatch_import.h"
#include "recordings/import/wireless_file_import.h"
#include "recordings/recording_budget.h"

namespace lt {
namespace {

using test::ByteBuilder;
using test::kRecorderEpochUnixSeconds;

constexpr std::uint32_t kStart = 1'262'304'000;  // 2020-01-01 00:00:00 recorder time

class ImportBudget : public test::ImportTest {
protected:
  ImportBudget() {
    SetLocalSettingsFolder(dir_.path().string());
    SetLocalSetting(kRecordingBudgetKey, "1");
  }
  ~ImportBudget() override { DataManager = CKVXDataManager{}; }

  std::string Write(const std::string& bytes, const char* name) {
    test::WriteFileBytes(dir_.file(name), bytes);
    return dir_.file(name);
  }

  // An older-layout wireless file of records one-minute records of two words.
  int ImportWireless(std::uint32_t records) {
    ByteBuilder b;
    b.u32(1234567).i64(kRecorderEpochUnixSeconds + kStart).f32(60.0f).u32(records);
    for (std::uint32_t r = 0; r < records; ++r) b.u16(static_cast<std::uint16_t>(r % 300)).u16(7);
    return ReadWirelessFile(Write(b.text(), "ble.bin"));
  }

  static std::uint32_t Fitting(int channels) { return static_cast<std::uint32_t>(kMiB / (5u * channels)); }
};

std::string Refusal(int channels, std::uint32_t epochs) {
  return "This file would import to " + std::to_string(channels) + " channels of up to " + std::to_string(epochs) +
         " epochs, a recording of 2 MiB; at most 1 MiB are allowed (Memory/RecordingMiB). Nothing was imported.";
}

TEST_F(ImportBudget, EachImporterTakesWhatFitsAndRefusesAnEpochMore) {
  struct Importer {
    const char* name;
    int channels;  // of the recording it makes
    std::function<void(std::uint32_t)> prepare;  // the recording before the import
    std::function<int(std::uint32_t)> import;
  };
  const auto anotherRecording = [](std::uint32_t) { DataManager.InitDataManager("Before", "", 0); };
  const Importer importers[] = {
      {"wireless", 2, anotherRecording, [this](std::uint32_t records) { return ImportWireless(records); }},
      {"smartwatch", 2, anotherRecording,
       [this](std::uint32_t records) {
         std::string text = "Apple Watch\nexport\n1.25\nsubject\n2019-08-16 10:30:00\nactivity,life\n";
         for (std::uint32_t r = 0; r < records; ++r) text += "12,3\n";
         return ReadSmartwatchExport(Write(text, "watch.txt"), "LZCM");
       }},
      {"NXR logger", 5, anotherRecording,
       [this](std::uint32_t records) {
         ByteBuilder b;
         b.u64((kRecorderEpochUnixSeconds + kStart) * 1000ull).u64(records).zeros(24);
         for (std::uint32_t r = 0; r < records; ++r) b.i16(5).i16(873).i16(1).i16(3).i16(-1).zeros(6);
         if (int rc = ReadNxrLoggerFile(Write(b.text(), "log.nxr")); rc != 0) return rc;
         return BuildRecordingFromNxrLogger();
       }},
      // A channel of the recording's length, added to a recording of one channel.
      {"heart rate", 2,
       [](std::uint32_t epochs) {
         DataManager.InitDataManager("Before", "", kStart);
         ChannelHeader h;
         CopyFixedText(h.tag, "ZCM");
         h.epochLength = 60;
         h.epochCount = epochs;
         DataManager.AddChannel(h, epochs);
       },
       [this](std::uint32_t) {
         const std::string line = "x," + std::to_string(kRecorderEpochUnixSeconds + kStart + 60) + ",70\n";
         ReadHeartRateFile(Write(line, "hr.hrf"));
         return DataManager.channelCount == 2 ? 0 : -1;
       }},
  };
  for (const Importer& importer : importers) {
    SCOPED_TRACE(importer.name);
    const std::uint32_t fitting = Fitting(importer.channels);
    importer.prepare(fitting + 1);
    const int channelsBefore = DataManager.channelCount;
    const std::string refusal = Refusal(importer.channels, fitting + 1);
    ui_.expectMessage(refusal);
    EXPECT_EQ(importer.import(fitting + 1), -1);
    EXPECT_TRUE(ui_.scriptDone());
    EXPECT_NE(LogText().find(refusal), std::string::npos);
    EXPECT_EQ(FieldText(DataManager.title), "Before");
    EXPECT_EQ(DataManager.channelCount, channelsBefore);
    EXPECT_TRUE(services_.calls.empty());

    importer.prepare(fitting);
    ASSERT_EQ(importer.import(fitting), 0);
    EXPECT_EQ(DataManager.channels[std::size_t(DataManager.channelCount - 1)].header.epochCount, fitting);
    services_.calls.clear();
  }
}

// The recording an import makes within the budget opens again once saved; one epoch longer,
// imported under a larger budget, is refused by the open in the import's figures.
TEST_F(ImportBudget, AnOpenTakesWhatAnImportMadeAndRefusesItInTheSameFigures) {
  const std::uint32_t fitting = Fitting(2);
  ASSERT_EQ(ImportWireless(fitting), 0);
  const std::string saved = dir_.file("fitting.kvx");
  ASSERT_EQ(DataManager.SaveDataFile(saved), 0);
  auto opened = std::make_unique<CKVXDataManager>();
  ASSERT_EQ(opened->OpenDataFile(saved), 0);
  EXPECT_EQ(opened->channels[1].header.epochCount, fitting);

  SetLocalSetting(kRecordingBudgetKey, "2");
  ASSERT_EQ(ImportWireless(fitting + 1), 0);
  const std::string longer = dir_.file("longer.kvx");
  ASSERT_EQ(DataManager.SaveDataFile(longer), 0);
  SetLocalSetting(kRecordingBudgetKey, "1");
  test::ScriptedUi script;
  std::string refusal = Refusal(2, fitting + 1);
  refusal.replace(0, refusal.find(" 2 channels"), "This data file would open to");
  refusal.replace(refusal.find("Nothing was imported."), std::string::npos, "Nothing was opened.");
  script.expectMessage(refusal);
  EXPECT_NE(opened->OpenDataFile(longer), 0);
  EXPECT_TRUE(script.scriptDone());
  EXPECT_EQ(opened->channels[1].header.epochCount, fitting);
}

}  // namespace
}  // namespace lt
