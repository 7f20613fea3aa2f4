/*
 * Tests the text export: the Ttxtselect options window, its defaults, and the rows SaveTextFile
 * writes for each choice. The fixture records ten one-minute epochs on three channels. Save
 * scripts the window and then answers the message boxes that follow in turn, while mode 1 writes
 * everything without asking. Each row averages GroupSize consecutive epochs per chosen channel,
 * with the group size taken from ComboBox1 and the delimiter from RadioGroup1. CheckBox11 adds the
 * header block and CheckBox12 adds the leading time column.
 */
#include "app/exports/text_export.h"
#include "app/windows/text_export_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/app_fixture.h"
#include "link/windows/prompt_controls.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

class TextExportTest : public test::AppTest {
protected:
  // Ten epochs from 09:05:00 end at 09:15:00, as the header test shows. Light's fractional values
  // check the averaged digits.
  TextExportTest() {
    MakeRecording({{"ZCM", 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                   {"PIM", 14, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                   {"Light", 20, {0.5f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0}}});
  }

  // Saves through the options window, which the script sets before pressing "&Save".
  // The boxes that follow the window are answered in turn (the second of a pair).
  bool Save(const std::function<void(Ttxtselect&)>& choose,
            const std::vector<std::pair<std::string, int>>& thenMessages = {}) {
    ui_.expectModal("Ttxtselect", [choose](QDialog& shown) {
      auto& w = static_cast<Ttxtselect&>(shown);
      choose(w);
      w.Button1->click();
      return shown.result();
    });
    // Queued after the window, these messages answer in order the boxes SaveTextFile raises once
    // the window has closed.
    for (const auto& [text, answer] : thenMessages) ui_.expectMessage(text, answer);
    return SaveTextFile(path_, 0);
  }
  std::string Written() const { return test::ReadFileBytes(path_); }

  const std::string path_ = File("export.txt");
};

// GroupSize is set to 60 beforehand to show that saving resets it to the window's default of 1.
TEST_F(TextExportTest, TheWindowOffersTheChannelsAndStartsFromItsDefaults) {
  ExportOptions.GroupSize = 60;
  ui_.expectModal("Ttxtselect", [](QDialog& shown) {
    auto& w = static_cast<Ttxtselect&>(shown);
    EXPECT_EQ(w.windowTitle(), "Text Format Saving Options");
    EXPECT_EQ(w.ChannelBoxes.size(), 20u);
    // Box 10 is named CheckBox13, because the names CheckBox11 and CheckBox12 belong to the header
    // and time options.
    EXPECT_EQ(w.ChannelBoxes[0]->objectName(), "CheckBox1");
    EXPECT_EQ(w.ChannelBoxes[10]->objectName(), "CheckBox13");
    for (std::size_t i = 0; i < w.ChannelBoxes.size(); ++i) {
      EXPECT_EQ(w.ChannelBoxes[i]->isEnabled(), i < 3) << i;
      EXPECT_EQ(w.ChannelBoxes[i]->isChecked(), i < 3) << i;
    }
    EXPECT_EQ(w.ChannelBoxes[1]->text(), "PIM");
    EXPECT_FALSE(w.CheckBox11->isChecked());
    EXPECT_FALSE(w.CheckBox12->isChecked());
    EXPECT_EQ(w.RadioGroup1->ItemIndex(), 1);  // "Comma"
    EXPECT_EQ(w.SaveSpan->ItemIndex(), 0);     // "Entire File"
    EXPECT_EQ(w.ComboBox1->currentText(), "1 X");
    w.Button1->click();
    return shown.result();
  });
  ASSERT_TRUE(SaveTextFile(path_, 0));
  EXPECT_EQ(ExportOptions.GroupSize, 1);
  EXPECT_EQ(ExportOptions.Delimiter, ',');
  // With groups of one and a comma, the first row is each channel's first value printed with six
  // decimals.
  EXPECT_EQ(Written().substr(0, 30), "1.000000,10.000000,0.500000\n2.");
}

// The 5 X choice averages five epochs per row. ZCM 1..5 gives 3, and Light (0.5+0.25)/5 gives
// 0.15. The second row starts five minutes later, at 09:10:00.
TEST_F(TextExportTest, HeaderAndTimeColumn) {
  ASSERT_TRUE(Save([](Ttxtselect& w) {
    w.CheckBox11->setChecked(true);
    w.CheckBox12->setChecked(true);
    w.ComboBox1->setCurrentIndex(2);  // 5 X
  }));
  EXPECT_EQ(Written(), std::string(kTextExportTitle) + "\n" +
                           "Start: 03/07/24 09:05:00\n"
                           "End: 03/07/24 09:15:00\n"
                           "Epoch Time:  00:01:00\n"
                           "Sample Time,ZCM,PIM,Light\n"
                           "03/07/24 09:05:00,3.000000,30.000000,0.150000\n"
                           "03/07/24 09:10:00,8.000000,80.000000,0.000000\n");
}

// Unchecking ZCM makes PIM the first column. Ten newlines mean one row per epoch and no header
// lines.
TEST_F(TextExportTest, WithoutHeaderOrTimeEachRowStartsWithTheFirstChosenChannel) {
  ASSERT_TRUE(Save([](Ttxtselect& w) {
    w.ChannelBoxes[0]->setChecked(false);
    w.RadioGroup1->setItemIndex(0);  // "Space"
  }));
  const std::string text = Written();
  EXPECT_EQ(text.substr(0, 34), "10.000000 0.500000\n20.000000 0.250");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
}

// Item 2 of RadioGroup1 gives semicolons. The sixty-epoch group averages over the ten epochs that
// exist: ZCM 55/10 = 5.5 and Light 0.75/10 = 0.075.
TEST_F(TextExportTest, SemicolonRowsAndDelimiters) {
  ASSERT_TRUE(Save([](Ttxtselect& w) {
    w.CheckBox12->setChecked(true);
    w.RadioGroup1->setItemIndex(2);
    w.ComboBox1->setCurrentIndex(6);  // 60 X: one short group over the ten epochs
  }));
  EXPECT_EQ(Written(), "03/07/24 09:05:00;5.500000;55.000000;0.075000\n");
}

// With a chart shown, SaveSpan item 1 limits the export to the page in services_. Start 4 and
// length 3 cover epochs 4..6, which are 09:09 to 09:12.
TEST_F(TextExportTest, TheDisplayedWindowIsTheChartsPage) {
  GraphsShown = 1;  // a chart window is open on this page
  services_.pageStart = 4;
  services_.pageLength = 3;
  ASSERT_TRUE(Save([](Ttxtselect& w) {
    w.SaveSpan->setItemIndex(1);
    w.CheckBox11->setChecked(true);
    w.ChannelBoxes[1]->setChecked(false);
    w.ChannelBoxes[2]->setChecked(false);
    w.ComboBox1->setCurrentIndex(1);  // 2 X
  }));
  // ZCM values 5, 6 and 7 in pairs give (5+6)/2 = 5.5 and then the lone 7. A short last group is
  // therefore averaged over its own length.
  EXPECT_EQ(Written(), std::string(kTextExportTitle) + "\nStart: 03/07/24 09:09:00\nEnd: 03/07/24 09:12:00\n" +
                           "Epoch Time:  00:01:00\nZCM\n5.500000\n7.000000\n");
}

// Four ways of writing nothing are tried: Button2, closing the window, unchecking every channel,
// and declining the overwrite prompt.
TEST_F(TextExportTest, NothingIsWrittenWhenTheChoiceIsCancelledEmptyOrTheOverwriteDeclined) {
  ui_.expectModal("Ttxtselect", [](QDialog& shown) {
    static_cast<Ttxtselect&>(shown).Button2->click();
    return shown.result();
  });
  ui_.expectMessage("File Saving Aborted");
  EXPECT_FALSE(SaveTextFile(path_, 0));

  ui_.expectModal("Ttxtselect", [](QDialog& shown) {
    shown.reject();  // the title bar's close box
    return shown.result();
  });
  ui_.expectMessage("File Saving Aborted");
  EXPECT_FALSE(SaveTextFile(path_, 0));

  EXPECT_FALSE(Save([](Ttxtselect& w) {
    for (QCheckBox* box : w.ChannelBoxes) box->setChecked(false);
  }, {{"File Saving Aborted", mrOk}}));
  EXPECT_FALSE(std::filesystem::exists(path_));
  // The box for an empty choice carries the caption "File Save".
  EXPECT_EQ(ui_.messages.back().caption, "File Save");

  // An existing file brings up the overwrite prompt, and answering mrNo must leave "kept"
  // untouched.
  test::WriteFileBytes(path_, "kept");
  EXPECT_FALSE(Save([](Ttxtselect&) {}, {{"File Exists... Overwrite?", mrNo}, {"File Saving Aborted", mrOk}}));
  EXPECT_EQ(Written(), "kept");
}

// Mode 1 shows no window and writes the header, the time column and every channel at one epoch per
// row.
TEST_F(TextExportTest, BatchWritesEverythingWithoutAsking) {
  MakeRecording({{"ZCM", 8, {1, 2}}, {"PIM", 14, {3, 4}}});
  ASSERT_TRUE(SaveTextFile(path_, 1));
  EXPECT_EQ(Written(), std::string(kTextExportTitle) +
                           "\nStart: 03/07/24 09:05:00\nEnd: 03/07/24 09:07:00\nEpoch Time:  00:01:00\n"
                           "Sample Time,ZCM,PIM\n03/07/24 09:05:00,1.000000,3.000000\n"
                           "03/07/24 09:06:00,2.000000,4.000000\n");
}

// Each case records 64 samples of one channel and reads row 16, which at 2 X covers epoch 32. Type
// 8 with the epoch length of 1 passed to MakeRecording lands 32 seconds in, while types 100, 101
// and 102 count in samples and land at 2, 3 and 0 seconds.
TEST_F(TextExportTest, SampledChannelsCountTimeInSamples) {
  struct Case {
    std::uint16_t type;
    const char* epoch32;
  };
  for (const Case& c : {Case{100, "03/07/24 09:05:02"}, Case{101, "03/07/24 09:05:03"},
                        Case{102, "03/07/24 09:05:00"}, Case{8, "03/07/24 09:05:32"}}) {
    MakeRecording({{"ACC", c.type, std::vector<float>(64, 1.0f)}}, 1);
    std::filesystem::remove(path_);
    ASSERT_TRUE(Save([](Ttxtselect& w) {
      w.CheckBox12->setChecked(true);
      w.ComboBox1->setCurrentIndex(1);  // 2 X: row 16 is epoch 32
    }));
    std::istringstream lines(Written());
    std::string line;
    // No header is written, so after seventeen reads line holds row 16.
    for (int row = 0; row <= 16; ++row) std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 17), c.epoch32) << c.type;
  }
}

}  // namespace
}  // namespace lt
