// The save command's text and JSON exports with "Displayed window" write the page on
// screen in the chart window, and say "File Written" only when a file was written.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/json_export.h"
#include "app/text_export.h"
#include "graphs_window_fixture.h"
#include "link/windows/prompt_controls.h"

namespace lt {
namespace {

using test::ShownChannel;

class DisplayedWindow : public test::GraphsOnScreen {
protected:
  // Saves through the save dialog with the filter and the export window's "&Save" after
  // the span and the header are chosen.
  void Save(const std::string& name, int filter, const char* form) {
    ui_.expectFileDialog({true, File(name), filter});
    ui_.expectModal(form, [](QDialog& shown) {
      auto& options = static_cast<ExportSelectForm&>(shown);
      options.SaveSpan->setItemIndex(1);  // "Displayed window"
      options.CheckBox11->setChecked(true);
      options.Button1->click();
      return shown.result();
    });
    ui_.expectMessage("File Written");
    main_.Save1Click();
  }
};

TEST_F(DisplayedWindow, TheExportsWriteThePageOnScreen) {
  std::vector<float> ramp(1000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i);
  Show({{8, ramp, 1000.0f, "Activity"}});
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

}  // namespace
}  // namespace lt
