#pragma once
// The option window the text and JSON exports both build on.

#include <vector>

#include "app/exports/export_options.h"
#include "platform/form.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace lt {

class RadioGroup;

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
