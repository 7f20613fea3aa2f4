// The main road of the program from the main window: the simulated recorder's memory is
// downloaded, decoded, given its sleep channels, named, summarised, saved and charted.
#include <fcntl.h>

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/exports/fast_export_support.h"
#include "app/windows/block_summary_window.h"
#include "app/windows/file_summary.h"
#include "app_fixture.h"
#include "link/irda/irda_link.h"
#include "link/serial/comm_ports.h"
#include "link/windows/connection_prompts.h"
#include "platform/irda/in_process_irda.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/kvx/kvx_library.h"
#include "recordings/recorder_header.h"
#include "recordings/sleep/sleep_goal.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

using test::ChannelTags;

// The base name the program gives the downloaded recording. The tests look for it in the save
// dialog, the saved .kvx, the data folder and the .ebe export.
constexpr const char* kDefaultName = "NIGHT_7_12-08-2026_140509";
// Activity, life measures and sleep goal: what the sleep derivations need.
constexpr std::uint32_t kSleepModes =
    kModeTaggedRecords | kModeZcm | kModePim | kModeLifeMeasures | kModeFirmwareLifeMeasures | kModeSleepGoal;

// A recorder whose memory holds a night of one-minute epochs as the tagged stream: an
// active evening, a still night, an active morning.
recsim::Recorder NightRecorder(std::uint32_t modes = kSleepModes) {
  // The recorder's raw memory holds one record per minute, with only the fields that the given
  // modes switch on.
  std::vector<std::uint8_t> image;
  // Appends the low 16 bits of v, high byte first: 180 gives 0x00, 0xB4 and 3000 gives 0x0B, 0xB8.
  auto word = [&](std::uint32_t v) {
    image.push_back(std::uint8_t(v >> 8));
    image.push_back(std::uint8_t(v));
  };
  // 600 minutes: 0 to 119 are active, 120 to 539 are still and 540 to 599 are active again, so 420
  // still minutes sit in the middle.
  for (int minute = 0; minute < 600; ++minute) {
    const bool still = minute >= 120 && minute < 540;
    image.push_back(0xA5);
    image.push_back(0x01);
    word(still ? 0 : 180);  // zero crossings
    // The record length follows the modes. With kSleepModes each record is 2 + 2 + 4 + 4 = 12
    // bytes, 7200 bytes in all; with tagged records and ZCM alone it is 4 bytes, 2400 in all.
    if (modes & kModePim) {
      word(0);
      word(still ? 0 : 3000);  // proportional integration
    }
    if (modes & kModeLifeMeasures) {
      word(0);
      word(1);  // life measure: worn
    }
  }
  recsim::RecorderSpec spec;
  spec.modeFlags = modes;
  spec.subjectId = "NIGHT 7";
  spec.startTime = test::AppTest::kRecordingStart;
  // The page fields must describe the image's length: 7200 bytes is 14 full 512-byte pages with 32
  // bytes over, and 2400 bytes is 4 pages with 352 over.
  spec.fullPages = std::uint32_t(image.size() / 512);
  spec.lastPageBytes = std::uint16_t(image.size() % 512);
  recsim::Recorder recorder = recsim::GenerateRecorder(spec);
  // Only the memory is replaced; the rest of the generated recorder stays as the spec made it.
  recorder.memory = image;
  return recorder;
}

class SerialDownloadRoad : public test::AppTest {
protected:
  // Port 0 is both selected and active, matching the 0 the in-process line is built with in
  // InCradle.
  SerialDownloadRoad() {
    SelectedCommPort = 0;
    ActiveCommPort = 0;
  }

  // Must run before TBDnldClick. The session is built on the fixture's copy recorder_, and the
  // line is built on the session.
  void InCradle(const recsim::Recorder& recorder, const recsim::CradleFaults& faults = {}) {
    recorder_ = recorder;
    session_ = std::make_unique<recsim::CradleSession>(recorder_, faults);
    line_ = std::make_unique<recsim::InProcessLine>(*session_, 0);
  }
  // The two boxes of the serial download.
  void ExpectDownload() { ui_.expectMessage("Prepare Unit for Download").expectMessage("You May remove unit"); }

  // Declared in this order so they are destroyed in reverse: first the line, then the session,
  // then the recorder they both rest on.
  recsim::Recorder recorder_;
  std::unique_ptr<recsim::CradleSession> session_;
  std::unique_ptr<recsim::InProcessLine> line_;
};

TEST_F(SerialDownloadRoad, FromTheRecorderToADataFileThatOpensAgain) {
  InCradle(NightRecorder());
  // The goal is program-wide, so it is put back to its default after the click for the tests that
  // follow.
  SleepGoalHours = 7.5f;
  ExpectDownload();
  // The scripted replies are used in order: the two serial boxes, this summary, the save dialog,
  // then the confirmation. scriptDone checks that none is left over. 600 samples means one per
  // minute record.
  ui_.expectModal("Tvigisumary", [](QDialog& shown) {
    auto& summary = static_cast<Tvigisumary&>(shown);
    EXPECT_EQ(summary.Samples->text(), "600");
    EXPECT_EQ(summary.StartTime->text(), "03/07/24 09:05:00");
    EXPECT_EQ(summary.SerialNumber->text(), "1234567");
    summary.Button1->click();
    return shown.result();
  });
  // The save dialog is accepted with kDefaultName under the test folder, which is why the .kvx is
  // looked for there below.
  ui_.expectFileDialog({true, File(kDefaultName), 1});
  ui_.expectMessage("File Written");
  main_.TBDnldClick();
  SleepGoalHours = kDefaultSleepGoalHours;

  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(session_->state(), recsim::CradleSession::State::Done);
  EXPECT_FALSE(line_->isOpen());
  EXPECT_EQ(ui_.fileDialogs[0].fileName, kDefaultName);
  EXPECT_EQ(services_.graphsShown, 1);
  const std::vector<std::string> downloaded = ChannelTags();
  for (const char* derived : {"SLEEP", "SBLK", "RVLT"})
    EXPECT_NE(std::find(downloaded.begin(), downloaded.end(), derived), downloaded.end()) << derived;
  const std::string log = Log();
  // at carries forward, so the four steps must appear in this order. Once one is missing, at is
  // npos and every later find fails too.
  std::size_t at = 0;
  for (const char* step : {"Level 1: Download", "Level 1: Unpack", "Level 1: Saving", "Level 1: Save File"}) {
    at = log.find(step, at);
    EXPECT_NE(at, std::string::npos) << step;
  }

  const std::string path = File(std::string(kDefaultName) + ".kvx");
  ASSERT_TRUE(std::filesystem::exists(path));
  // Round trip: the recording in memory is kept, DataManager is emptied and refilled from the
  // saved file, and then the tags, the start and each channel's held values must match.
  const CKVXDataManager saved = DataManager;
  DataManager = CKVXDataManager{};
  ASSERT_EQ(DataManager.OpenDataFile(path), 0);
  EXPECT_EQ(ChannelTags(), downloaded);
  EXPECT_EQ(DataManager.start, saved.start);
  for (int c = 0; c < DataManager.channelCount; ++c) {
    const ChannelRecord& a = saved.channels[std::size_t(c)];
    const ChannelRecord& b = DataManager.channels[std::size_t(c)];
    ASSERT_EQ(a.header.epochCount, b.header.epochCount) << c;
    // Only the first HeldEpochs values are compared, since the epoch counts have already been
    // checked to match.
    EXPECT_TRUE(std::equal(a.values.begin(), a.values.begin() + a.HeldEpochs(), b.values.begin())) << c;
  }
}

TEST_F(SerialDownloadRoad, CancelledAtTheSaveDialogTheChartsStillOpen) {
  InCradle(NightRecorder(kModeTaggedRecords | kModeZcm));
  // Charts are marked as already shown, so the download must close them (graphsClosed 1) before it
  // shows its own.
  GraphsShown = 1;
  ExpectDownload();
  // nullptr leaves the summary to its default reply; the empty file dialog entry cancels the save.
  ui_.expectModal("Tvigisumary", nullptr);
  ui_.expectFileDialog({});
  main_.TBDnldClick();
  EXPECT_EQ(services_.graphsClosed, 1);  // the old recording's charts went first
  EXPECT_EQ(services_.graphsShown, 1);
  // Without the PIM, life measure and sleep goal modes, no sleep channels are derived, which
  // leaves only ZCM and ZCMs.
  EXPECT_EQ(ChannelTags(), (std::vector<std::string>{"ZCM", "ZCMs"}));
  EXPECT_FALSE(std::filesystem::exists(File(std::string(kDefaultName) + ".kvx")));
}

TEST_F(SerialDownloadRoad, TheDemographicsComeBeforeTheSummaryWhenTheSettingsAskForThem) {
  InCradle(NightRecorder(kModeTaggedRecords | kModeZcm));
  // With this option the demographics editor comes before the summary, and the order of the script
  // checks that.
  AppSettings.Options = kOptionDemographicsAfterDownload;
  ExpectDownload();
  ui_.expectModal("TPatientDemogEdit", nullptr).expectModal("Tvigisumary", nullptr).expectFileDialog({});
  main_.TBDnldClick();
  EXPECT_TRUE(ui_.scriptDone());
}

TEST_F(SerialDownloadRoad, AFailedDownloadLeavesTheRecordingAsItWas) {
  MakeRecording({{"HR", 23, {60, 61}}});
  // noMarker makes the cradle session fail. The HR recording made just before must survive
  // untouched, with no chart, modal or save dialog.
  InCradle(NightRecorder(), recsim::CradleFaults{.noMarker = true});
  // The wording of the error boxes is not pinned here.
  ui_.allowAnyMessage();
  main_.TBDnldClick();
  EXPECT_EQ(ChannelTags(), std::vector<std::string>{"HR"});
  EXPECT_EQ(services_.graphsShown, 0);
  EXPECT_TRUE(ui_.modals.empty());
  EXPECT_TRUE(ui_.fileDialogs.empty());
}

class IrdaDownloadRoad : public test::AppTest {
protected:
  IrdaDownloadRoad() {
    // Using -1 for both ports leaves the serial cradle out, so the download goes through irda_.
    SelectedCommPort = -1;
    ActiveCommPort = -1;
    recorder_ = NightRecorder();
    session_ = std::make_unique<recsim::IrdaSession>(recorder_, recsim::GenerateIrdaState(recorder_));
    // The download must copy this goal into SleepGoalHours; the other-recorder test uses 9.5 to
    // tell the two recorders apart.
    session_->state().sleepGoalHours = 6.5f;
    // Registered under the address that the Download to Binary test later removes and reuses for
    // another recorder.
    irda_.addDevice(0x1A2B3C4D, "recsim", *session_);
  }
  // IrdaLink, SleepGoalHours and the block summary window are program-wide, so each test's
  // leftovers are cleared here.
  ~IrdaDownloadRoad() override {
    IrdaClose(IrdaLink);
    SleepGoalHours = kDefaultSleepGoalHours;
    BlockSummary().close();
  }

  void ExpectHostModePrompt() {
    // Answers the host-mode prompt by clicking OK on the shared form and reporting mrOk.
    ui_.expectModal("THostModeML", [](QDialog&) {
      HostModeML().OKBtn->click();
      return mrOk;
    });
  }

  InProcessIrda irda_;
  recsim::Recorder recorder_;
  std::unique_ptr<recsim::IrdaSession> session_;
};

TEST_F(IrdaDownloadRoad, TheDownloadTakesTheRecordersSleepGoal) {
  ExpectHostModePrompt();
  ui_.expectModal("Tvigisumary", nullptr).expectFileDialog({true, File(kDefaultName), 1}).expectMessage("File Written");
  main_.TBDnldClick();
  EXPECT_EQ(SleepGoalHours, 6.5f);
  EXPECT_TRUE(std::filesystem::exists(File(std::string(kDefaultName) + ".kvx")));
  EXPECT_EQ(services_.graphsShown, 1);
}

// The image of another recorder saved with "Download to Binary" is not the recording on
// screen: its summary and its data file keep the header it was decoded from.
TEST_F(IrdaDownloadRoad, DownloadToBinaryOfAnotherRecorderLeavesTheRecordingItsOwnHeader) {
  ExpectHostModePrompt();
  ui_.expectModal("Tvigisumary", nullptr).expectFileDialog({});
  main_.TBDnldClick();
  // An ordinary download first makes NIGHT 7 the recording on screen. Its header bytes, image,
  // goal and run hours are kept for comparison after the binary download.
  ASSERT_EQ(FieldText(RecorderHeader.SubjectId), "NIGHT 7");
  const auto own = EncodeRecorderHeader(RecorderHeader);
  const std::vector<std::uint8_t> ownImage = RecorderImage;
  const float ownGoal = SleepGoalHours;
  const QString ownRunHours = QString::number(RecorderHeader.BatteryHours);

  // Another recorder, with its own run hours and sleep goal.
  recsim::RecorderSpec spec;
  spec.serialNumber = 7777777;
  spec.subjectId = "OTHER";
  spec.modeFlags |= kModeSleepGoal;
  recsim::Recorder other = recsim::GenerateRecorder(spec);
  RecorderHeaderRecord otherHeader = other.headerRecord();
  // 100 extra run hours, along with a different subject, serial number and goal, make any leak of
  // the other header into the recording visible.
  otherHeader.BatteryHours = RecorderHeader.BatteryHours + 100;
  other.setHeaderRecord(otherHeader);
  recsim::IrdaSession otherSession(other, recsim::GenerateIrdaState(other));
  otherSession.state().sleepGoalHours = 9.5f;
  // Same address, new session: the next IrDA link reaches the other recorder.
  irda_.removeDevice(0x1A2B3C4D);
  irda_.addDevice(0x1A2B3C4D, "recsim", otherSession);
  ExpectHostModePrompt();
  ui_.expectFileDialog({true, File("other"), 1}).expectMessage("File Written");
  main_.downloadTest1Click();
  const std::string binary = test::ReadFileBytes(File("other.ltb"));
  ASSERT_GE(binary.size(), kHeaderBlockSize);
  // The binary does hold the other recorder, whose subject is expected at offset 23 of the header
  // block.
  EXPECT_EQ(binary.substr(23, 5), "OTHER");
  EXPECT_NE(otherSession.letters().find('s'), std::string::npos);  // its sleep goal was read

  // The recording on screen keeps its own header, image and goal.
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), own);
  EXPECT_EQ(RecorderImage, ownImage);
  EXPECT_EQ(SleepGoalHours, ownGoal);
  // The summary shows the kept run hours, not the other recorder's, which are 100 more.
  ui_.expectModal("Tvigisumary", [&](QDialog& shown) {
    EXPECT_EQ(static_cast<Tvigisumary&>(shown).RunHours->text(), ownRunHours);
    return mrOk;
  });
  ShowFileSummary();

  ui_.expectFileDialog({true, File("night"), 1}).expectMessage("File Written");
  main_.Save1Click();
  EXPECT_TRUE(ui_.scriptDone());
  // The saved .kvx is unpacked into a data file and a header file, so that its area 0 can be
  // compared with the header encoded earlier.
  const WorkingFile data{AT_FDCWD, File("area.dat")}, headers{AT_FDCWD, File("area.hdr")};
  ASSERT_EQ(kvxunzip(data, headers, File("night.kvx")), 0);
  ASSERT_EQ(kvxopen(data, headers), 0);
  std::vector<std::uint8_t> area(kHeaderBlockSize);
  const int size = kvxgetareasize(0);
  const int read = kvxgetarea(area, 0);
  // Closed before the ASSERTs, because they return early and would otherwise leave the library
  // open.
  kvxclose();
  ASSERT_EQ(size, int(kHeaderBlockSize));
  ASSERT_EQ(read, 0);
  EXPECT_TRUE(std::equal(area.begin(), area.end(), own.begin()));
}

TEST_F(IrdaDownloadRoad, DownloadAndReportFilesTheRecordingAtOnce) {
  // Download and Report files the recording into this folder without a save dialog, as the
  // upper-case .KVX check below shows.
  std::filesystem::create_directories(dir_.path() / "Data Folder");
  ExpectHostModePrompt();
  ui_.expectModal("TDLSleepTime", nullptr);
  ui_.expectMessage("Error... FAST not found.");  // the export at its end, with no FAST set up
  main_.Button2Click();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "Data Folder" / (std::string(kDefaultName) + ".KVX")));
  EXPECT_EQ(FieldText(LastFilePath.fullPath), kDefaultName);
  EXPECT_TRUE(BlockSummary().isVisible());
  EXPECT_EQ(services_.graphsShown, 0);  // no chart, no summary, no save dialog
  const std::vector<std::string> tags = ChannelTags();
  EXPECT_NE(std::find(tags.begin(), tags.end(), "SLP12"), tags.end());
  // Without a FAST program the export writes no .ebe file.
  EXPECT_FALSE(std::filesystem::exists(File(std::string(kDefaultName) + ".ebe")));
}

TEST_F(IrdaDownloadRoad, DownloadAndReportEndsWithFastOnTheSleepOfTheRecording) {
  std::filesystem::create_directories(dir_.path() / "Data Folder");
  // The script becomes the FAST program and writes what it received into the test folder.
  const test::FastStandIn fast(dir_.path().string());
  ExpectHostModePrompt();
  ui_.expectModal("TDLSleepTime", nullptr);
  main_.Button2Click();
  EXPECT_TRUE(ui_.scriptDone());
  const std::string ebe = File(std::string(kDefaultName) + ".ebe");
  // FAST got exactly one argument, the path of the .ebe file.
  EXPECT_EQ(fast.Received(), "1\n" + ebe + "\n");
  const std::string text = test::ReadFileBytes(ebe);
  // The night's 600 minutes less the two the range leaves out, after the two header lines.
  EXPECT_EQ(text.substr(0, 21), "03/07/24,09:05:00,60\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 598);
  // The second header line starts at 21, so this skips to the first epoch line.
  const std::string epochs = text.substr(text.find('\n', 21) + 1);
  EXPECT_NE(epochs.find("1\n"), std::string::npos);  // asleep in the night's sleep block
}

}  // namespace
}  // namespace lt
