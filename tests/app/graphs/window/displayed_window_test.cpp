// The save command's text and JSON exports with "Displayed window" write the page on
// screen in the chart window, and say "File Written" only when a file was written: with
// no chart window open there is no displayed page, and nothing is written.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/exports/export_options.h"
#include "app/graphs/window/graphs_window.h"
#include "app/windows/json_export_form.h"
#include "app/windows/text_export_form.h"
#include "graphs_window_fixture.h"
#include "link/windows/prompt_controls.h"

namespace lt {
namespace {

using test::ShownChannel;

class DisplayedWindow : public test::GraphsOnScreen {
protected:
  // Saves through the save dialog with the filter and the export window's "&Save" after
  // the span and the header are chosen; then the box that ends the command.
  void Save(const std::string& name, int filter, const char* form, const char* outcome = "File Written") {
    ui_.expectFileDialog({true, File(name), filter});
    ui_.expectModal(form, [](QDialog& shown) {
      auto& options = static_cast<ExportSelectForm&>(shown);
      options.SaveSpan->setItemIndex(1);  // "Displayed window"
      options.CheckBox11->setChecked(true);
      options.Button1->click();
      return shown.result();
    });
    ui_.expectMessage(outcome);
    main_.Save1Click();
  }

  // Both exports refuse: the one box, no file, no "File Written".
  void ExpectNothingWritten() {
    Save("page", 2, "Ttxtselect", kNoDisplayedWindowText);
    Save("page", 3, "TJSONselect", kNoDisplayedWindowText);
    EXPECT_TRUE(ui_.scriptDone());
    EXPECT_FALSE(std::filesystem::exists(File("page.txt")));
    EXPECT_FALSE(std::filesystem::exists(File("page.JSON")));
    EXPECT_EQ(ui_.messages.back().caption, "File Save");
    const auto texts = ui_.messageTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "File Written"), 0);
  }
};

// Epoch i holds the value i.
std::vector<float> Ramp(std::size_t n) {
  std::vector<float> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = float(i);
  return values;
}

TEST_F(DisplayedWindow, TheExportsWriteThePageOnScreen) {
  Show({{8, Ramp(1000), 1000.0f, "Activity"}});
  Graphs().ToolButton("ToolButton3")->trigger();  // epochs 128 .. 255
  Graphs().ToolButton("ToolButton7")->trigger();  // zoomed in around the cursor: 64 epochs from 96

  Save("page", 2, "Ttxtselect");
  const std::string text = test::ReadFileBytes(File("page.txt"));
  EXPECT_NE(text.find("Start: 03/07/24 10:41:00\nEnd: 03/07/24 11:45:00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("CH\n96.000000\n97.000000\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5 + 64);

  Save("page", 3, "TJSONselect");
  const std::string json = test::ReadFileBytes(File("page.JSON"));
  EXPECT_NE(json.find("\"Start\": \"03/07/24 10:41:00\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"End\": \"03/07/24 11:45:00\""), std::string::npos);
}

TEST_F(DisplayedWindow, NoChartWindowEverShownMeansNoDisplayedWindow) {
  Load({{8, Ramp(50)}});
  ExpectNothingWritten();
}

// The page of a window closed over an older recording belongs neither to the screen nor
// to the recording now open.
TEST_F(DisplayedWindow, AClosedWindowsPageIsNotSaved) {
  Show({{8, Ramp(400)}});
  Graphs().ToolButton("ToolButton3")->trigger();
  Graphs().ToolButton("ToolButton3")->trigger();
  CloseGraphs();
  DeleteClosedWindows();
  Load({{8, Ramp(50)}});
  ExpectNothingWritten();

  // Nor has a window whose frame was closed.
  Show({{8, Ramp(400)}});
  Graphs().parentWidget()->close();
  DeleteClosedWindows();
  ASSERT_EQ(lt::Graphs(), nullptr);
  ExpectNothingWritten();
}

}  // namespace
}  // namespace lt
