#pragma once
// "DataOut": the motion samples of the last block the test jig sent, one row a sample.

#include "link/windows/connection_prompts.h"
#include "platform/global_form.h"

class QPushButton;
class QTableWidget;

namespace lt {

class TDataOut : public PromptForm {
  Q_OBJECT
public:
  explicit TDataOut(QWidget* parent = nullptr);
  // Fills the grid from JigSamples.
  void FormShow() override;

  QTableWidget* StringGrid1;  // "Sample", "X Value", "Y Value", "Z Value"
  QPushButton* Button1;       // "Close"
};

inline TDataOut& DataOut() { return GlobalForm<TDataOut>::instance(); }

}  // namespace lt
