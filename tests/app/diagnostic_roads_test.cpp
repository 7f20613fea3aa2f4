// The Diagnostics menu and the hidden buttons end to end: each item reaches its command,
// and the commands that talk to a recorder run against the simulated one, over the
// serial line in host mode and over the infrared link.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "recorder_fixture.h"
#include "link/init_choices.h"
#include "link/init_failure.h"
#include "link/serial/comm_ports.h"
#include "link/windows/init_repeat_id_form.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/channel_types.h"
#include "recordings/dialog_continue.h"
#include "recordings/recorder_header.h"
#include "recordings/sleep/day_sleep_recording.h"
#include "recordings/sleep/minute_map.h"
#include "tools/recsim/host_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

using test::ChannelTags;

// The mode flags the step data collection is expected to send to a recorder; the tests compare
// them as one value.
constexpr std::uint32_t kStepCollectionModes = 0x09062011;
// The epoch length in recorder ticks that the tests expect for a one-minute epoch.
constexpr std::uint16_t kOneMinuteTicks = 1920;

class DiagnosticRoads : public test::RecorderTest {
protected:
  // Both ports start at -1 rather than at a port the settings name, and the model at 0, so each
  // test sets up the link it uses.
  DiagnosticRoads() {
    SetDefaultSettings(AppSettings);
    SelectedCommPort = -1;
    ActiveCommPort = -1;
    RecorderModel = 0;
    // Both minute maps are globals that the day download reads and writes, so they are cleared
    // here and again in the destructor.
    RecorderMinuteMap = MinuteMap24h{};
    SleepMinuteMap = MinuteMap24h{};
    // The password dialog shows the hidden items; hidden ones cannot be chosen.
    for (QAction* item : main_.Diagnostics1->actions()) item->setVisible(true);
    // The two hidden tool buttons are made visible as well, for the same reason as the menu items.
    for (QAction* button : {main_.ToolButton1, main_.ToolButton4}) button->setVisible(true);
  }
  // Resets the globals these tests change that the base fixture leaves alone.
  ~DiagnosticRoads() override {
    RecorderMinuteMap = MinuteMap24h{};
    SleepMinuteMap = MinuteMap24h{};
    DirectCommMode = 0;
    StepCollectionMode = 0;
  }

  // The 'I' packets the infrared recorder received.
  std::vector<std::array<std::uint8_t, 100>> InitPackets() const {
    std::vector<std::array<std::uint8_t, 100>> packets;
    // Byte 1 of each packet holds the command letter; only the 'I' packets are kept, in the order
    // they arrived.
    for (const auto& packet : irda_session_->commands())
      if (packet[1] == 'I') packets.push_back(packet);
    return packets;
  }
};

TEST_F(DiagnosticRoads, TheWindowItemsOpenTheirWindows) {
  // Each item is paired with the class name of the modal it should open.
  const std::pair<QAction*, const char*> items[] = {
      {main_.EditBatteryLifeTable1, "TBattLifeTable"},
      {main_.DebugLevel1, "TlogForm"},
      {main_.ToolButton4, "TFactoryFW"},
      {main_.ToolButton8, "TUnlock"},
  };
  for (const auto& [item, window] : items) {
    // The script entry must be queued before the trigger, because the modal opens and is answered
    // inside trigger(); the handler closes it with mrCancel.
    ui_.expectModal(window, [](QDialog&) { return mrCancel; });
    item->trigger();
    EXPECT_TRUE(ui_.scriptDone()) << window;
  }
}

TEST_F(DiagnosticRoads, XyzAndResetHeaderDoNothing) {
  MakeRecording({{"ZCM", kTypeZcm, {1, 2}}});
  RecorderHeader.ModeFlags = 0x201D;
  // Snapshot of the encoded header: if either item touched the header, the bytes would differ.
  const auto header = EncodeRecorderHeader(RecorderHeader);
  for (QAction* item : {main_.XYZ1, main_.ResetHeader1}) item->trigger();
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(ui_.modals.empty());
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), header);
  EXPECT_EQ(DataManager.start, kRecordingStart);
}

// The single host-mode commands, on the Wasplet kind for which the menu enables them.
TEST_F(DiagnosticRoads, TheHostModeItemsReachTheRecorder) {
  // `done` checks the simulated recorder's state, so a case passes only if the command really
  // reached it.
  struct Case {
    QAction* item;
    const char* message;
    const char* caption;
    std::function<bool(const recsim::HostRecorderState&)> done;
  };
  const Case cases[] = {
      {main_.Suspend1, "Operation Sucessful", "Success!", [](const auto& s) { return s.suspended; }},
      {main_.vibrate1, "Operation Sucessful", "Success!", [](const auto& s) { return s.vibrations == 1; }},
      {main_.SleepUnit1, "Sleep Unit Complete", "", [](const auto& s) { return s.sleeping && s.sleepFollowUps == 1; }},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each case, so counters such as vibrations start at 0.
    recsim::HostSession& recorder = OnTheLine(1);
    ASSERT_TRUE(c.item->isEnabled()) << c.message;
    // Cleared so that messages[0] is this case's own message.
    ui_.messages.clear();
    ui_.expectMessage(c.message);
    c.item->trigger();
    EXPECT_TRUE(ui_.scriptDone()) << c.item->text().toStdString();
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].caption, c.caption) << c.item->text().toStdString();
    EXPECT_TRUE(c.done(recorder.state())) << c.item->text().toStdString();
    // Every command closes the serial line when it is done.
    EXPECT_FALSE(line_->isOpen());
  }

  // Resume carries the flag 0.
  recsim::HostSession& recorder = OnTheLine(1);
  // Marked suspended beforehand, so the assertion below shows that Resume cleared it.
  recorder.state().suspended = true;
  ui_.expectMessage("Operation Sucessful");
  main_.Resume1->trigger();
  EXPECT_FALSE(recorder.state().suspended);
}

TEST_F(DiagnosticRoads, TheHostModeItemsAreOffForTheKinerecorderKind) {
  OnTheLine(0);
  // For kind 0 these items are disabled, and a disabled QAction ignores trigger(), so no message
  // appears and the line is never opened.
  for (QAction* item : {main_.SleepUnit1, main_.Suspend1, main_.Resume1, main_.vibrate1, main_.lifemeasurestest1})
    item->trigger();
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(line_->opens(), 0);
}

TEST_F(DiagnosticRoads, TheLifeMeasuresTestInitialisesWithTheTestConfiguration) {
  recsim::HostSession& recorder = OnTheLine(1);
  // Both values differ from the test configuration, so the checks below show that the
  // configuration replaced them.
  RecorderHeader.StartDelayMinutes = 45;
  RecorderHeader.EpochTicks = 320;
  ui_.expectMessage("Initialization Complete");
  main_.lifemeasurestest1->trigger();
  EXPECT_TRUE(ui_.scriptDone());

  EXPECT_EQ(recorder.state().clock.ModeFlags, kModePim);
  EXPECT_EQ(recorder.state().clock.EpochTicks, kOneMinuteTicks);
  RecorderHeaderRecord configured;
  DecodeRecorderHeader(recorder.state().configuration.data(), kRecorderHeaderSize, configured);
  EXPECT_EQ(FieldText(configured.SubjectId), FieldText(RecorderHeader.SubjectId));
  // Also checked non-empty, so the equality cannot pass merely because both sides are empty.
  EXPECT_FALSE(FieldText(configured.SubjectId).empty());
  EXPECT_EQ(FieldText(configured.PvtSettings.StudyName), FieldText(RecorderHeader.PvtSettings.StudyName));
  EXPECT_FALSE(FieldText(configured.PvtSettings.StudyName).empty());
  EXPECT_FALSE(line_->isOpen());
}

TEST_F(DiagnosticRoads, StepDataCollectionOverTheSerialLine) {
  recsim::HostSession& recorder = OnTheLine(0);
  RecorderHeader.ModeFlags = 0x201D;
  RecorderHeader.EpochTicks = 320;
  // Copies 8 bytes: the 7 letters and their terminator.
  std::copy_n("KEEP-ME", 8, RecorderHeader.SubjectId);
  // The command must leave the global header exactly as it was.
  const auto before = EncodeRecorderHeader(RecorderHeader);
  ui_.expectMessage("Prepare Unit for Connection").expectMessage("Initialization Complete");
  Complete(false);
  main_.ToolButton1->trigger();
  EXPECT_TRUE(ui_.scriptDone());

  EXPECT_EQ(recorder.state().clock.ModeFlags, kStepCollectionModes);
  EXPECT_EQ(recorder.state().clock.EpochTicks, kOneMinuteTicks);
  EXPECT_EQ(StepCollectionMode, 1);
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), before);
  // The log line shows the command went through the level-1 logging.
  EXPECT_NE(Log().find("Level 1: Init Unit Selected"), std::string::npos);
}

TEST_F(DiagnosticRoads, StepDataCollectionOverInfraredGivesEachRecorderTheNextId) {
  InRange();
  const auto before = EncodeRecorderHeader(RecorderHeader);
  ui_.expectMessage("Prepare Unit for Connection").expectMessage("Initialization Complete");
  Complete(true);
  ui_.expectModal("TinitrepeatID", [](QDialog&) {
    initrepeatID().sEdit1->setText("NEXT-2");
    initrepeatID().InitBtn->click();
    return initrepeatID().result();
  });
  ui_.expectMessage("Initialization Complete");
  Complete(false);
  main_.ToolButton1->trigger();
  EXPECT_TRUE(ui_.scriptDone());

  const auto packets = InitPackets();
  // Four packets: two per recorder, for two recorders. packets[2] is the first packet sent to the
  // second recorder.
  ASSERT_EQ(packets.size(), 4u);  // two rounds of the configuration per recorder
  for (const auto& packet : packets) {
    // Both fields are read big-endian, at offsets 2 and 8 of every packet.
    EXPECT_EQ(GetU32BE(packet.data() + 2), kStepCollectionModes);
    EXPECT_EQ(GetU16BE(packet.data() + 8), kOneMinuteTicks);
  }
  // The second recorder is given the ID entered, after its type code (free text).
  EXPECT_EQ(packets[2][22], 1);
  // Read as a C string, so the comparison stops at the first zero byte after the ID.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packets[2].data() + 23)), "NEXT-2");
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), before);
}

TEST_F(DiagnosticRoads, ARefusedRecorderEndsTheStepDataCollection) {
  InRange({}, 2000);  // 2400 mV: below the refusal level
  const auto before = EncodeRecorderHeader(RecorderHeader);
  ui_.expectMessage("Prepare Unit for Connection")
      .expectMessage("Battery Voltage too low for initialization.")
      .expectMessage(InitFailureText("Initialization Aborted"));
  main_.ToolButton1->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  // The refusal comes before any configuration is sent.
  EXPECT_TRUE(InitPackets().empty());
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), before);
  EXPECT_NE(Log().find("Level 1: Initialization Aborted"), std::string::npos);
}

// No InRange call here, so nothing answers on the infrared link.
TEST_F(DiagnosticRoads, NoRecorderInRangeIsAnIrdaErrorAndTheRoundGoesOnWithoutTheSuccessWindow) {
  const auto before = EncodeRecorderHeader(RecorderHeader);
  ui_.expectMessage("Prepare Unit for Connection").expectMessage(InitFailureText("Error Accessing IrDA Port"));
  ui_.expectModal("TinitrepeatID", [](QDialog&) {
    initrepeatID().CancelBtn->click();
    return initrepeatID().result();
  });
  main_.ToolButton1->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  // The round goes on to the repeat-ID window, but the success window is never opened.
  EXPECT_EQ(std::count(ui_.modals.begin(), ui_.modals.end(), "TInitComplete"), 0);
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), before);
}

TEST_F(DiagnosticRoads, TheWaspletKindCollectsStepsWithItsOwnConfiguration) {
  recsim::HostSession& recorder = OnTheLine(1);
  RecorderHeader.ModeFlags = 0x201D;
  RecorderHeader.EpochTicks = 320;
  ui_.expectMessage("Initialization Complete");  // no preparation prompt
  Complete(false);
  main_.ToolButton1->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  // The Wasplet kind keeps the header's own values, 0x201D and 320, not the step-collection ones.
  EXPECT_EQ(recorder.state().clock.ModeFlags, 0x201Du);
  EXPECT_EQ(recorder.state().clock.EpochTicks, 320);
}

TEST_F(DiagnosticRoads, TheDayDownloadFilesTheRecordersMinutesAndChartsTheDay) {
  recsim::IrdaSession& recorder = InRange();
  // Sets one bit per minute: minute m is bit m % 8 of byte m / 8; minute 100 is byte 12, bit 4,
  // and minute 1439 is byte 179, bit 7.
  for (int m : {0, 100, 1439}) SleepMinuteMap.bits[std::size_t(m / 8)] |= std::uint8_t(1u << (m % 8));
  SleepMinuteMap.writeIndex = 77;
  MakeRecording({{"HR", 23, {60, 61}}});
  // With charts shown, the command first closes them; graphsClosed below is 1.
  GraphsShown = 1;
  ConnectionPrompt(true);
  main_.Download24hr1->trigger();
  EXPECT_TRUE(ui_.scriptDone());

  // The file is the recorder header, then the worn-minute map, then the sleep map.
  const std::string file = test::ReadFileBytes(File(kDaySleepFileName));
  ASSERT_EQ(file.size(), kDaySleepFileSize);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  EXPECT_TRUE(std::equal(recorder_.header.begin(), recorder_.header.end(), bytes));
  const MinuteMap24h filed = ReadMinuteMapBytes(bytes + kRecorderHeaderSize);
  // These come from the recorder's on-wrist block, not from the fixture's RecorderMinuteMap, which
  // was reset to empty.
  EXPECT_EQ(filed.writeIndex, 720);
  EXPECT_EQ(filed.wrapCounter, 1);
  EXPECT_EQ(filed.fillCount, 1440u);
  const auto& block = recorder.state().onWristBlock;
  // The map bits start 6 bytes into the block.
  EXPECT_TRUE(std::equal(filed.bits.begin(), filed.bits.end(), block.begin() + 6));
  EXPECT_EQ(filed.spare[0], block[186]);  // the recorder's 181st byte
  const MinuteMap24h sleep = ReadMinuteMapBytes(bytes + kRecorderHeaderSize + kMinuteMapBytes);
  EXPECT_EQ(sleep.bits, SleepMinuteMap.bits);
  EXPECT_EQ(sleep.writeIndex, 77);

  // The day: asleep where the sleep map says so, worn from 07:00 to 23:00.
  EXPECT_EQ(services_.graphsClosed, 1);
  EXPECT_EQ(services_.graphsShown, 1);
  EXPECT_EQ(FieldText(DataManager.title), "24 hour sleep data");
  ASSERT_EQ(ChannelTags(), (std::vector<std::string>{"SLEEP", "FWLM"}));
  const ChannelRecord& asleep = DataManager.channels[0];
  const ChannelRecord& worn = DataManager.channels[1];
  // The channel follows the bits set above: 1.0 where a bit is set, 0.0 at minute 1.
  for (int m : {0, 100, 1439}) EXPECT_EQ(asleep.values[std::size_t(m)], 1.0f) << m;
  EXPECT_EQ(asleep.values[1], 0.0f);
  // Minute 420 is 7 × 60 and minute 1380 is 23 × 60, so the worn span is 420 to 1379 inclusive, at
  // 10000.
  EXPECT_EQ(worn.values[419], 0.0f);
  EXPECT_EQ(worn.values[420], 10000.0f);
  EXPECT_EQ(worn.values[1379], 10000.0f);
  EXPECT_EQ(worn.values[1380], 0.0f);
  // The link stays as the command left it, open.
  EXPECT_TRUE(irda_session_->connected());
  // The 'O' request, the one the next test leaves unanswered, was sent.
  EXPECT_NE(irda_session_->letters().find('O'), std::string::npos);
}

TEST_F(DiagnosticRoads, WithoutTheOnWristBlockTheDayFileKeepsTheMapAsItStood) {
  // Eight 'O' requests go unanswered, so no on-wrist block arrives.
  InRange({.replies = {{.kind = recsim::IrdaReplyFault::Kind::Missing, .letter = 'O', .count = 8}}});
  RecorderMinuteMap.writeIndex = 12;
  RecorderMinuteMap.fillCount = 30;
  RecorderMinuteMap.bits[2] = 0x5A;
  ConnectionPrompt(true);
  main_.Download24hr1->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  const std::string file = test::ReadFileBytes(File(kDaySleepFileName));
  ASSERT_EQ(file.size(), kDaySleepFileSize);
  const MinuteMap24h filed = ReadMinuteMapBytes(reinterpret_cast<const std::uint8_t*>(file.data()) + kRecorderHeaderSize);
  // With no block, the file keeps the fixture's map values exactly as they were set above.
  EXPECT_EQ(filed.writeIndex, 12);
  EXPECT_EQ(filed.fillCount, 30u);
  EXPECT_EQ(filed.bits[2], 0x5A);
  EXPECT_EQ(services_.graphsShown, 1);
}

TEST_F(DiagnosticRoads, ACancelledConnectionEndsTheDayDownloadWithNothingWritten) {
  InRange();
  MakeRecording({{"HR", 23, {60, 61}}});
  ConnectionPrompt(false);
  main_.Download24hr1->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  // Without a connection nothing is written, the recording keeps its one channel, and no charts
  // are shown.
  EXPECT_FALSE(std::filesystem::exists(File(kDaySleepFileName)));
  EXPECT_EQ(ChannelTags(), std::vector<std::string>{"HR"});
  EXPECT_EQ(services_.graphsShown, 0);
  EXPECT_EQ(irda_session_->connectionsAccepted(), 0);
}

TEST_F(DiagnosticRoads, TheDayCountReadsTheFileBackWhole) {
  // The count goes to standard output, so stdout is captured around each trigger.
  testing::internal::CaptureStdout();
  main_.read24hr1->trigger();  // no file: nothing
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  RecorderHeaderRecord filedHeader;
  filedHeader.SerialNumber = 4242;
  MinuteMap24h worn;
  worn.bits.fill(0xFF);
  worn.writeIndex = 1439;
  worn.fillCount = 1440;
  MinuteMap24h asleep;
  // Sets minutes 0 to 59: bytes 0 to 6 in full and bits 0 to 3 of byte 7, 60 bits in all, which is
  // the count printed.
  for (int m = 0; m < 60; ++m) asleep.bits[std::size_t(m / 8)] |= std::uint8_t(1u << (m % 8));
  const auto file = EncodeDaySleepFile(filedHeader, worn, asleep);
  test::WriteFileBytes(File(kDaySleepFileName), std::string(file.begin(), file.end()));
  testing::internal::CaptureStdout();
  main_.read24hr1->trigger();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "60");
  // Reading the file also loads its header and sleep map into the globals.
  EXPECT_EQ(RecorderHeader.SerialNumber, 4242u);
  EXPECT_EQ(SleepMinuteMap.bits, asleep.bits);

  // The same 60 sleep bits now count 0, because the worn map's fillCount is 0.
  worn.fillCount = 0;  // nothing pushed yet: nothing counted
  const auto empty = EncodeDaySleepFile(filedHeader, worn, asleep);
  test::WriteFileBytes(File(kDaySleepFileName), std::string(empty.begin(), empty.end()));
  testing::internal::CaptureStdout();
  main_.read24hr1->trigger();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "0");
}

TEST_F(DiagnosticRoads, DownloadToBinaryOverInfrared) {
  InRange();
  ConnectionPrompt(true);
  ui_.expectFileDialog({true, File("unit.v1"), 1}).expectMessage("File Written");
  main_.downloadTest1->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  // The file is read back as unit.ltb, though the dialog returned unit.v1.
  const std::string saved = test::ReadFileBytes(File("unit.ltb"));
  // A 128-byte header followed by the recorder's memory, byte for byte.
  ASSERT_EQ(saved.size(), 128 + recorder_.memory.size());
  EXPECT_EQ(saved.substr(128), std::string(recorder_.memory.begin(), recorder_.memory.end()));
  EXPECT_EQ(saved.substr(23, 6), "RECSIM");
  EXPECT_NE(Log().find("Level 1: Save test data Data"), std::string::npos);
}

TEST_F(DiagnosticRoads, AFailedDownloadToBinaryOffersNoFile) {
  InRange();
  ConnectionPrompt(false);
  ui_.expectMessage("Download Aborted");
  main_.downloadTest1->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_TRUE(ui_.fileDialogs.empty());
  EXPECT_EQ(Log().find("Save test data Data"), std::string::npos);
}

TEST_F(DiagnosticRoads, ABinaryFileThatCannotBeReadLeavesTheRecordingAlone) {
  MakeRecording({{"HR", 23, {60, 61}}});
  RecorderHeader.SerialNumber = 99;
  // An empty file-dialog result: the first trigger is cancelled and changes nothing.
  ui_.expectFileDialog({});
  main_.LoadTestData1->trigger();  // cancelled
  ui_.expectFileDialog({true, File("gone.ltb"), 1}).expectMessage("Unable to open file");
  main_.LoadTestData1->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Error);
  // Two open dialogs and no save dialog: the failed read stops before saving.
  EXPECT_EQ(ui_.fileDialogs.size(), 2u);  // no save dialog
  EXPECT_EQ(ChannelTags(), std::vector<std::string>{"HR"});
  EXPECT_EQ(RecorderHeader.SerialNumber, 99u);
  EXPECT_EQ(services_.graphsShown, 0);
}

TEST_F(DiagnosticRoads, TheTestActivityFileHoldsAtMost9999Epochs) {
  std::string lines;
  // 10050 lines, with the fourth value i % 90.
  for (int i = 0; i < 10050; ++i) lines += "1, 2, 3, " + std::to_string(i % 90) + ", 7\n";
  test::WriteFileBytes(File("ZCMmov.txt"), lines);
  GraphsShown = 1;
  ui_.expectModal("Tvigisumary", nullptr).expectFileDialog({});
  main_.Button4->click();
  EXPECT_TRUE(ui_.scriptDone());
  ASSERT_EQ(DataManager.channelCount, 1);
  const ChannelRecord& zcm = DataManager.channels[0];
  // Cut to 9999 epochs; the last one kept, index 9998, holds 9998 % 90 = 8.
  EXPECT_EQ(zcm.header.epochCount, 9999u);
  EXPECT_EQ(zcm.values[9998], float(9998 % 90));
  // 9999 one-minute epochs: 9999 × 60 = 599940 seconds.
  EXPECT_EQ(DataManager.duration, 9999u * 60u);
  EXPECT_EQ(services_.graphsClosed, 1);
  EXPECT_NE(Log().find("Level 1: Saving"), std::string::npos);
}

}  // namespace
}  // namespace lt
