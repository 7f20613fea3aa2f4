#pragma once
// "BlockSummary": the sleep blocks of the last scoring run, one row each, also written to
// "SleepHistory.txt" in the current directory.

#include "platform/form.h"
#include "platform/global_form.h"

class QPushButton;
class QTableWidget;

namespace lt {

inline constexpr const char* kSleepHistoryFileName = "SleepHistory.txt";

class TBlockSummary : public Form {
  Q_OBJECT
public:
  explicit TBlockSummary(QWidget* parent = nullptr);

  // Fills the grid and writes the file, then shows the window without waiting.
  void Show();
  void FormShow();
  void Button1Click();  // "Finished"

  // The text of a grid cell.
  QString Cell(int column, int row) const;

  QTableWidget* StringGrid1;  // 8 columns; row 0 holds the titles, rows 1..60 the blocks
  QPushButton* Button1;

private:
  void SetCell(int column, int row, const std::string& text);
};

inline TBlockSummary& BlockSummary() { return GlobalForm<TBlockSummary>::instance(); }

}  // namespace lt
