// The main window's service commands: the Diagnostics menu and the hidden buttons.
#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/app_fixture.h"
#include "link/irda/irda_link.h"
#include "link/serial/comm_ports.h"
#include "link/windows/connection_prompts.h"
#include "link/windows/hour_adjust_form.h"
#include "platform/irda/in_process_irda.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/channel_types.h"
#include "recordings/directories.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/day_sleep_recording.h"
#include "recordings/sleep/minute_map.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

class DiagnosticCommands : public test::AppTest {
protected:
  ~DiagnosticCommands() override {
    RecorderMinuteMap = MinuteMap24h{};
    SleepMinuteMap = MinuteMap24h{};
    DirectCommMode = 0;
    HourAdjustValue = 0;
  }

  // A test image file as the diagnostics write one: the header block as the download keeps
  // it (without the page in progress), then the memory.
  static std::string ImageFile(const recsim::Recorder& recorder) {
    RecorderHeaderRecord kept = recorder.headerRecord();
    CheckRecorderHeader(kept);
    const auto header = EncodeRecorderHeader(kept);
    return std::string(header.begin(), header.begin() + kHeaderBlockSize) +
           std::string(recorder.memory.begin(), recorder.memory.end());
  }
  // A recorder whose memory holds four tagged zero-crossing epochs of 10, 20, 30, 40.
  static recsim::Recorder SmallRecorder() {
    recsim::RecorderSpec spec;
    spec.modeFlags = kModeTaggedRecords | kModeZcm;
    spec.fullPages = 0;
    spec.lastPageBytes = 16;
    recsim::Recorder recorder = recsim::GenerateRecorder(spec);
    recorder.memory.clear();
    recorder.memory.reserve(16);
    for (int epoch = 1; epoch <= 4; ++epoch) recorder.memory.insert(recorder.memory.end(), {0xA5, 1, 0, std::uint8_t(10 * epoch)});
    return recorder;
  }
};

TEST_F(DiagnosticCommands, TheTemperatureCommandNeedsATemperatureChannel) {
  MakeRecording({{"ZCM", 8, {1, 2, 3}}});
  ui_.expectMessage("Temperature channel not found");
  main_.TemperatureScaleAdjustment1->trigger();
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(services_.graphsShown, 0);

  MakeRecording({{"Temp", kTypeTemperature, {30.5f, 131.0f, 31.0f}}});
  main_.TemperatureScaleAdjustment1->trigger();
  EXPECT_EQ(DataManager.channels[0].values[1], 30.5f);
  EXPECT_EQ(services_.graphsShown, 1);
}

TEST_F(DiagnosticCommands, StartTimeCommandsAndDirectComm) {
  MakeRecording({{"ZCM", 8, {1}}});
  main_.AdjustStartTime1Click();
  EXPECT_EQ(DataManager.start, kRecordingStart - 18000);
  EXPECT_EQ(HourAdjustValue, -18000);
  main_.Button5->click();
  EXPECT_EQ(SecondsToDateTimeString(DataManager.start), "08/14/19 22:49:17");
  main_.OpenDirectComm1->trigger();
  EXPECT_EQ(DirectCommMode, 1);
}

TEST_F(DiagnosticCommands, ATestImageIsLoadedDecodedSavedAndCharted) {
  std::filesystem::create_directories(dir_.path() / "images");
  const std::string path = (dir_.path() / "images" / "unit.ltb").string();
  test::WriteFileBytes(path, ImageFile(SmallRecorder()));
  ui_.expectFileDialog({true, path, 1}).expectFileDialog({});
  main_.LoadTestData1Click();
  EXPECT_EQ(ui_.fileDialogs[0].title, "Open Binary Files");
  EXPECT_EQ(ui_.fileDialogs[0].filter, "Binary Files|*.ltb");
  EXPECT_EQ(ui_.fileDialogs[1].title, "Save KVX File");
  EXPECT_EQ(DataManager.channels[0].header.epochCount, 4u);
  EXPECT_EQ(DataManager.channels[0].values[3], 40.0f);
  EXPECT_EQ(services_.graphsShown, 1);
  EXPECT_EQ(Directory.DataDirectory, (dir_.path() / "images").string());
}

TEST_F(DiagnosticCommands, DownloadToBinaryKeepsTheImageAsReceived) {
  SelectedCommPort = 0;
  ActiveCommPort = 0;
  const recsim::Recorder recorder = recsim::GenerateRecorder({});
  recsim::CradleSession session(recorder);
  recsim::InProcessLine line(session, 0);
  ui_.expectMessage("Prepare Unit for Download").expectMessage("You May remove unit");
  ui_.expectFileDialog({true, File("unit.v1"), 1}).expectMessage("File Written");
  main_.downloadTest1Click();
  EXPECT_TRUE(ui_.scriptDone());
  const std::string saved = test::ReadFileBytes(File("unit.ltb"));
  ASSERT_EQ(saved.size(), 128 + recorder.memory.size());
  EXPECT_EQ(saved.substr(128), std::string(recorder.memory.begin(), recorder.memory.end()));
  EXPECT_NE(Log().find("Level 1: Save test data Data"), std::string::npos);
}

TEST_F(DiagnosticCommands, TheTestActivityFileBecomesARecording) {
  main_.Button4->click();  // no "ZCMmov.txt": nothing happens
  EXPECT_TRUE(ui_.modals.empty());

  test::WriteFileBytes(File("ZCMmov.txt"), "1, 2, 3, 40, 50\n1, 2, 3, 40, 150\nnot a line\n7, 7, 7, 101, 101");
  ui_.expectModal("Tvigisumary", nullptr).expectFileDialog({});
  main_.Button4->click();
  const ChannelRecord& zcm = DataManager.channels[0];
  EXPECT_EQ(DataManager.channelCount, 1);
  EXPECT_EQ(FieldText(zcm.header.tag), "ZCM");
  EXPECT_EQ(FieldText(zcm.header.device), "Quelte");
  EXPECT_EQ(FieldText(DataManager.identification), "Quelte Test");
  EXPECT_EQ(SecondsToDateTimeString(DataManager.start), "11/15/12 22:53:00");
  EXPECT_EQ(zcm.header.epochCount, 3u);
  EXPECT_EQ(std::vector<float>(zcm.values.begin(), zcm.values.begin() + 3), (std::vector<float>{40, 150, 101}));
  EXPECT_EQ(DataManager.duration, 180u);
  EXPECT_EQ(services_.graphsShown, 1);
}

TEST_F(DiagnosticCommands, TheDaySleepFileIsCountedFromTheRecordersLastMinute) {
  // The recorder wrote minutes 1436..1439 and 0..5 last; worn and asleep in 1438, 1439, 0 and 3.
  RecorderMinuteMap.writeIndex = 5;
  RecorderMinuteMap.fillCount = 10;
  for (int m : {1436, 1438, 1439, 0, 3, 5, 700}) RecorderMinuteMap.bits[std::size_t(m / 8)] |= std::uint8_t(1u << (m % 8));
  for (int m : {1438, 1439, 0, 1, 3, 700}) SleepMinuteMap.bits[std::size_t(m / 8)] |= std::uint8_t(1u << (m % 8));
  const auto file = EncodeDaySleepFile(RecorderHeader, RecorderMinuteMap, SleepMinuteMap);
  test::WriteFileBytes(File(kDaySleepFileName), std::string(file.begin(), file.end()));
  RecorderMinuteMap = MinuteMap24h{};
  testing::internal::CaptureStdout();
  main_.read24hr1Click();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "4");
}

TEST_F(DiagnosticCommands, TheDayDownloadWritesTheDaySleepFileAndChartsTheDay) {
  SelectedCommPort = -1;
  RecorderModel = 1;
  InProcessIrda irda;
  recsim::Recorder recorder = recsim::GenerateRecorder({});
  recsim::IrdaSession session(recorder, recsim::GenerateIrdaState(recorder));
  irda.addDevice(0x1A2B3C4D, "recsim", session);
  ui_.expectModal("TAutoMicro", [](QDialog&) {
    AutoMicro().OKBtn->click();
    return mrOk;
  });
  main_.Download24hr1Click();
  IrdaClose(IrdaLink);
  EXPECT_EQ(test::ReadFileBytes(File(kDaySleepFileName)).size(), kDaySleepFileSize);
  EXPECT_EQ(FieldText(DataManager.title).empty(), false);
  EXPECT_GT(DataManager.channelCount, 0);
  EXPECT_EQ(services_.graphsShown, 1);
}

TEST_F(DiagnosticCommands, TheImportItemsAskForTheirFiles) {
  ui_.expectFileDialog({}).expectFileDialog({}).expectFileDialog({});
  main_.ImportBLEFile1->trigger();
  main_.Button1->click();
  main_.Import1->setVisible(true);
  main_.Import1->trigger();
  ASSERT_EQ(ui_.fileDialogs.size(), 3u);
  EXPECT_EQ(ui_.fileDialogs[0].filter, "BLE binary file|*.bin");
  EXPECT_EQ(ui_.fileDialogs[1].filter, "BLE binary file|*.bin");
  EXPECT_EQ(ui_.fileDialogs[2].filter, "txt text file|*.txt");
}

}  // namespace
}  // namespace lt
