#pragma once
// The choices of the text and JSON exports, and the option window both build on.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/form.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace lt {

class RadioGroup;

inline constexpr int kExportChannelLimit = 20;

struct ExportOptionsRecord {
  std::uint32_t SelectedCount = 0;
  std::uint8_t ChannelSelected[kExportChannelLimit] = {};  // by channel index
  std::int32_t GroupSize = 1;  // epochs averaged into one row
  std::uint8_t Aborted = 0;    // the dialog was cancelled or nothing was chosen
  char Delimiter = ',';
  std::uint8_t ShowTime = 0;
  std::uint8_t ShowHeader = 0;
  std::uint8_t DisplayedWindow = 0;  // 1: the chart window's page; 0: the entire file
};

extern ExportOptionsRecord ExportOptions;

// The epochs an export covers.
struct ExportSpan {
  std::uint32_t first = 0;
  std::uint32_t length = 0;
};
// With DisplayedWindow the page on screen of the open chart window, and none when no
// chart window is open (a closed window's page is on no screen and may be of another
// recording); else the whole first channel.
std::optional<ExportSpan> ChosenExportSpan();

inline constexpr const char* kNoDisplayedWindowText =
    "No chart window is open, so there is no displayed window to save. Show the charts, or save the entire file.";
// Tells the user, in a box captioned "File Save", that there is no displayed window to
// save. Returns false.
bool NoDisplayedWindow();

// What both export option windows hold: a box per offered channel, "Show Header",
// "Show Time Channel", "Save Span", "&Save" and "&Cancel".
class ExportSelectForm : public Form {
  Q_OBJECT
public:
  ExportSelectForm(const char* className, const char* caption, int channelBoxes, QWidget* parent);

  // "&Save": the ticked channels, the two options; Aborted when nothing is ticked.
  virtual void Button1Click();
  // "&Cancel".
  void Button2Click();

  std::vector<QCheckBox*> ChannelBoxes;  // by channel index
  QCheckBox* CheckBox11;  // "Show Header"
  QCheckBox* CheckBox12;  // "Show Time Channel"
  RadioGroup* SaveSpan;  // "Entire File", "Displayed window"
  QPushButton* Button1;
  QPushButton* Button2;

public slots:
  // Closed by Esc or the title bar: cancelled.
  void reject() override;

protected:
  // Entire file, not aborted, one ticked box with the channel's description for each
  // channel the recording has (up to the boxes there are), options unticked.
  void Prepare();
  // Shows the window and records the span choice.
  void RunModal();
  QVBoxLayout* Options() const { return options_; }

private:
  QVBoxLayout* options_;
};

}  // namespace lt
