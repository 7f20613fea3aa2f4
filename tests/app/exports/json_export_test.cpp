/*
 * Exercises the JSON export, through its options window and in batch mode, and checks the exact
 * bytes written. The fixture builds a three-channel recording. Save scripts the modal TJSONselect
 * window and then calls WriteJsonFile in mode 0, while mode 1 writes without showing the window.
 * Header assembles the full expected text, so each test only supplies its channel lists and device
 * name. CheckBox11 decides whether any header is written. ZCM and PIM go under DataChannels, and
 * SBLK, of type kTypeSleepBlocks, goes under IntervalChannels.
 */
#include "app/exports/json_export.h"
#include "app/windows/json_export_form.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "app/app_fixture.h"
#include "recordings/byte_fields.h"
#include "recordings/channel_header.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

class JsonExportTest : public test::AppTest {
protected:
  // Each channel holds three epochs, which is why the expected Start and End lie three minutes
  // apart.
  JsonExportTest() {
    MakeRecording({{"ZCM", 8, {1, 2, 3}}, {"PIM", 14, {4, 5, 6}}, {"SBLK", kTypeSleepBlocks, {0, 1, 1}}});
  }

  // The window script has to be queued before WriteJsonFile opens the window. In the script,
  // choose sets the boxes, Button1 accepts, and the dialog's result is handed back; Save then
  // returns what WriteJsonFile reports.
  bool Save(const std::function<void(TJSONselect&)>& choose) {
    ui_.expectModal("TJSONselect", [choose](QDialog& shown) {
      auto& w = static_cast<TJSONselect&>(shown);
      choose(w);
      w.Button1->click();
      return shown.result();
    });
    return WriteJsonFile(path_, 0);
  }
  std::string Written() const { return test::ReadFileBytes(path_); }

  // dataLines and intervalLines come already quoted and comma-separated. Three one-minute epochs
  // from 09:05:00 give the fixed End of 09:08:00.
  static std::string Header(const std::string& dataLines, const std::string& intervalLines,
                            const char* device = "Micro Kinerecorder Watch") {
    return std::string("{\n\"Header\":{\n\"Source\":\"") + kJsonExportSource + "\",\n" + "\"Device\":\"" + device +
           "\",\n\"SerialNumber\": \"0001234\",\n\"Start\": \"03/07/24 09:05:00\",\n"
           "\"End\": \"03/07/24 09:08:00\",\n\"EpochTime\":  \"00:01:00\",\n\"DataChannels\":[\n" +
           dataLines + "\n],\n\"IntervalChannels\":[\n" + intervalLines + "\n]\n\n}\n}\n";
  }

  const std::string path_ = File("export.JSON");
};

// Left at its default, unchecked, CheckBox11 produces a file holding only the outer braces.
TEST_F(JsonExportTest, WithoutTheHeaderOnlyTheBracesAreWritten) {
  ASSERT_TRUE(Save([](TJSONselect& w) { EXPECT_FALSE(w.CheckBox11->isChecked()); }));
  EXPECT_EQ(Written(), "{\n}\n");
}

TEST_F(JsonExportTest, TheHeaderNamesDataAndIntervalChannels) {
  ASSERT_TRUE(Save([](TJSONselect& w) { w.CheckBox11->setChecked(true); }));
  EXPECT_EQ(Written(), Header("\"ZCM\",\n\"PIM\"", "\"SBLK\""));
  // Parsing proves the hand-built expectation is valid JSON as well as a byte match.
  EXPECT_TRUE(nlohmann::json::parse(Written()).is_object());
}

// Unchecking the third box drops SBLK, which leaves IntervalChannels an empty array with its
// surrounding lines still in place.
TEST_F(JsonExportTest, NoIntervalChannelChosen) {
  ASSERT_TRUE(Save([](TJSONselect& w) {
    w.CheckBox11->setChecked(true);
    w.CheckBox12->setChecked(true);  // changes nothing in the file
    w.ChannelBoxes[2]->setChecked(false);
  }));
  EXPECT_EQ(Written(), Header("\"ZCM\",\n\"PIM\"", ""));
}

// In mode 1 the header is written without the window. Firmware 0708 and 0600 both give the longer
// device name and 0599 gives the shorter one. The file is removed before each pass, so every write
// starts from no file.
TEST_F(JsonExportTest, TheDeviceFollowsTheFirmwareText) {
  for (const auto& [firmware, device] : {std::pair{"0708", "Micro Kinerecorder Watch"},
                                         std::pair{"0600", "Micro Kinerecorder Watch"},
                                         std::pair{"0599", "Kinerecorder Watch"}}) {
    SetFieldText(DataManager.channels[0].header.firmware, firmware);
    std::filesystem::remove(path_);
    ASSERT_TRUE(WriteJsonFile(path_, 1));
    EXPECT_EQ(Written(), Header("\"ZCM\",\n\"PIM\"", "\"SBLK\"", device)) << firmware;
  }
}

// A quote and a backslash in a tag must survive a parse unchanged, which shows both are escaped in
// the output.
TEST_F(JsonExportTest, TextsThatWouldBreakTheFileAreEscaped) {
  SetFieldText(DataManager.channels[1].header.tag, "P\"I\\M");
  ASSERT_TRUE(WriteJsonFile(path_, 1));
  const nlohmann::json parsed = nlohmann::json::parse(Written());
  EXPECT_EQ(parsed["Header"]["DataChannels"][1], "P\"I\\M");
}

// Twelve channels are recorded, but the window offers ten boxes, all enabled and checked.
// SelectedCount and the written DataChannels both stop at ten.
TEST_F(JsonExportTest, OnlyTheFirstTenChannelsAreOffered) {
  std::vector<test::TestChannel> channels;
  for (int i = 0; i < 12; ++i) channels.push_back({"C" + std::to_string(i), 8, {1}});
  MakeRecording(channels);
  ASSERT_TRUE(Save([](TJSONselect& w) {
    EXPECT_EQ(w.windowTitle(), "JSON Saving Options");
    ASSERT_EQ(w.ChannelBoxes.size(), 10u);
    for (QCheckBox* box : w.ChannelBoxes) EXPECT_TRUE(box->isEnabled() && box->isChecked());
    w.CheckBox11->setChecked(true);
  }));
  EXPECT_EQ(ExportOptions.SelectedCount, 10u);
  const nlohmann::json parsed = nlohmann::json::parse(Written());
  EXPECT_EQ(parsed["Header"]["DataChannels"].size(), 10u);
}

// Button2 cancels the window. The "File Saving Aborted" box is expected, WriteJsonFile returns
// false, and no file is created.
TEST_F(JsonExportTest, CancelWritesNothing) {
  ui_.expectModal("TJSONselect", [](QDialog& shown) {
    static_cast<TJSONselect&>(shown).Button2->click();
    return shown.result();
  });
  ui_.expectMessage("File Saving Aborted");
  EXPECT_FALSE(WriteJsonFile(path_, 0));
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace lt
