/*
 * Checks what the file summary window shows for a recording made by the fixture: header texts,
 * memory and battery status, epoch length, sample count and the twelve channel rows. Show scripts
 * the modal to press Button1, expects ShowFileSummary to return mrOk, and then returns the window
 * through vigisumary() for inspection. ChannelRows reads the channel labels in order, so each test
 * compares whole rows at once.
 */
#include "app/windows/file_summary.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/recorder_header.h"

namespace lt {
namespace {

class FileSummaryTest : public test::AppTest {
protected:
  // Shows the summary and returns the window as it was filled.
  Tvigisumary& Show() {
    ui_.expectModal("Tvigisumary", [](QDialog& shown) {
      static_cast<Tvigisumary&>(shown).Button1->click();
      return shown.result();
    });
    EXPECT_EQ(ShowFileSummary(), mrOk);
    return vigisumary();
  }

  static std::vector<std::string> ChannelRows(const Tvigisumary& w) {
    std::vector<std::string> rows;
    for (const QLabel* label : w.Channels) rows.push_back(label->text().toStdString());
    return rows;
  }
};

TEST_F(FileSummaryTest, ShowsTheRecordingAndItsHeader) {
  // Three samples at 30 seconds per epoch span 90 seconds, so the end time is 09:06:30.
  MakeRecording({{"ZCM", 8, {1, 2, 3}, "Zero Crossing Mode"}, {"Light", 20, {4, 5, 6}}}, 30);
  RecorderHeader.StartBatteryRaw = 2500;
  RecorderHeader.BatteryRaw = 2345;
  RecorderHeader.BatteryHours = 412;
  // Only the memory-full bit is set. Without the battery-good bit the battery reads "Low".
  RecorderHeader.StatusBits = kStatusMemoryFull;
  EXPECT_FALSE(main_.ShowSummary1->isVisible());

  const Tvigisumary& w = Show();
  EXPECT_EQ(w.windowTitle(), "File Summary");
  EXPECT_TRUE(main_.ShowSummary1->isVisible());
  EXPECT_EQ(w.SerialNumber->text(), "0001234");
  EXPECT_EQ(w.FirmwareVersion->text(), "0708");
  EXPECT_EQ(w.Title->text(), "Zidiravez Data File");
  EXPECT_EQ(w.Description->text(), "Test Recording");
  EXPECT_EQ(w.StartTime->text(), "03/07/24 09:05:00");
  EXPECT_EQ(w.EndTime->text(), "03/07/24 09:06:30");
  EXPECT_EQ(w.EpochTime->text(), "00:00:30");
  EXPECT_EQ(w.MemoryStatus->text(), "Full");
  EXPECT_EQ(w.BatteryStatus->text(), "Low");
  EXPECT_EQ(w.BatteryStart->text(), "3.000");
  // Both expected texts fit a scale of 3.000 at 2500 raw: 2345 × 3 / 2500 = 2.814.
  EXPECT_EQ(w.BatteryCurrent->text(), "2.814");
  EXPECT_EQ(w.RunHours->text(), "412");
  EXPECT_EQ(w.Samples->text(), "3");
  std::vector<std::string> rows(12, "Empty");
  rows[0] = "Zero Crossing Mode";
  rows[1] = "Light";
  EXPECT_EQ(ChannelRows(w), rows);
  EXPECT_FALSE(w.Button2->isVisible());
}

TEST_F(FileSummaryTest, StatusTextsAndEpochLengths) {
  struct Case {
    std::uint8_t status;
    std::uint32_t epoch;
    const char* memory;
    const char* battery;
    const char* epochText;
  };
  // For example, 3725 seconds is 3600 + 120 + 5, which reads 01:02:05.
  for (const Case& c : {Case{0, 3600, "OK", "Low", "01:00:00"}, Case{kStatusBatteryGood, 3725, "OK", "OK", "01:02:05"},
                        Case{kStatusBatteryGood | kStatusMemoryFull, 60, "Full", "OK", "00:01:00"}}) {
    MakeRecording({{"ZCM", 8, {1}}}, c.epoch);
    RecorderHeader.StatusBits = c.status;
    const Tvigisumary& w = Show();
    EXPECT_EQ(w.MemoryStatus->text(), c.memory);
    EXPECT_EQ(w.BatteryStatus->text(), c.battery);
    EXPECT_EQ(w.EpochTime->text(), c.epochText);
  }
}

TEST_F(FileSummaryTest, OnlyTheFirstTwelveChannelsAndNoHiddenOnes) {
  std::vector<test::TestChannel> channels;
  // Fourteen channels are made, but only the first twelve are considered, so C12 and C13 never
  // appear.
  for (int i = 0; i < 14; ++i) channels.push_back({"C" + std::to_string(i), 8, {1}});
  channels[3].type = kTypeHidden;
  channels[3].description = "Raw life measure, hidden";
  channels[5].description = std::string(40, 'D');
  MakeRecording(channels);

  // With channel 3 hidden, eleven rows are filled and the last row reads "Empty". A 40-character
  // description is cut to 30.
  std::vector<std::string> rows{"C0", "C1", "C2", "C4", std::string(30, 'D'), "C6", "C7", "C8", "C9", "C10", "C11",
                                "Empty"};
  EXPECT_EQ(ChannelRows(Show()), rows);

  // Once hidden types are unlocked, channel 3 shows by its description and all twelve rows are
  // filled.
  HiddenTypesUnlocked = 1;
  rows = {"C0", "C1", "C2", "Raw life measure, hidden", "C4", std::string(30, 'D'), "C6", "C7", "C8", "C9", "C10",
          "C11"};
  EXPECT_EQ(ChannelRows(Show()), rows);
}

TEST_F(FileSummaryTest, ARecordingWithFewerChannelsEmptiesTheRowsLeftOver) {
  MakeRecording({{"A", 8, {1}}, {"B", 8, {1}}, {"C", 8, {1}}});
  Show();
  // The rows left over from the three-channel recording must be reset to "Empty", not keep their
  // old labels.
  MakeRecording({{"Z", 8, {1}}});
  const std::vector<std::string> rows = ChannelRows(Show());
  EXPECT_EQ(rows[0], "Z");
  EXPECT_EQ(rows[1], "Empty");
  EXPECT_EQ(rows[2], "Empty");
}

TEST_F(FileSummaryTest, TheDemographicsButtonOpensThePatientWindow) {
  MakeRecording({{"ZCM", 8, {1}}});
  ui_.expectModal("Tvigisumary", [](QDialog& shown) {
    auto& w = static_cast<Tvigisumary&>(shown);
    w.sButton1->click();
    w.Button1->click();
    return shown.result();
  });
  // A nullptr handler means the window only has to open. scriptDone confirms that it did.
  ui_.expectModal("TPatientDemogLabels", nullptr);
  ShowFileSummary();
  EXPECT_TRUE(ui_.scriptDone());
}

}  // namespace
}  // namespace lt
