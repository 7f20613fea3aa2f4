/*
 * Shows the last scoring run's sleep blocks in a read-only grid and writes the same rows to the
 * history file. The grid is made once with a title row and kMaxSleepBlocks block rows. Every cell
 * holds an item, so Cell and SetCell can go through item() without a missing-item case. Show runs
 * FormShow and then raises the window. FormShow writes the titles, blanks every block row and
 * fills one row per block from SleepBlocks, taking times from DataManager.start. It also adds
 * columns 1 to 7 of each row to the history text and replaces the file with it.
 */
#include "app/windows/block_summary_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/files/file_replace.h"
#include "platform/text_format.h"
#include "recordings/data_manager.h"
#include "recordings/logger.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/sleep_blocks.h"
#include "recordings/windows/form_rows.h"

namespace lt {

namespace {

constexpr int kColumns = 8;
constexpr const char* kTitles[kColumns] = {"Block",      "In Bed",               "Sleep Start",    "Sleep End",
                                           "Out of Bed", "Number of Awakenings", "Sleep Duration", "Awake Time"};

std::string MinuteText(std::uint32_t minutesFromStart) {
  // Block times are minutes from the recording start; 90 minutes gives the text of start plus 5400
  // seconds.
  return SecondsToDateTimeString(DataManager.start + minutesFromStart * 60);
}

// 125 minutes gives "02:05  "; the trailing spaces also separate these columns in the history
// file.
std::string HoursMinutesText(unsigned minutes) { return FormatText("%02i:%02i  ", int(minutes / 60), int(minutes % 60)); }

}  // namespace

TBlockSummary::TBlockSummary(QWidget* parent) : Form("TBlockSummary", parent) {
  setWindowTitle(QStringLiteral("BlockSummary"));
  // One row more than kMaxSleepBlocks, for the titles in row 0.
  StringGrid1 = new QTableWidget(kMaxSleepBlocks + 1, kColumns);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int row = 0; row <= kMaxSleepBlocks; ++row)
    for (int column = 0; column < kColumns; ++column) StringGrid1->setItem(row, column, new QTableWidgetItem);
  Button1 = MakeButton("Finished", "Button1");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1);
  layout->addWidget(Button1);
  resize(900, 400);
  connect(Button1, &QPushButton::clicked, this, &TBlockSummary::Button1Click);
}

QString TBlockSummary::Cell(int column, int row) const { return StringGrid1->item(row, column)->text(); }

void TBlockSummary::SetCell(int column, int row, const std::string& text) {
  StringGrid1->item(row, column)->setText(QString::fromStdString(text));
}

void TBlockSummary::Show() {
  FormShow();
  show();
  raise();
}

void TBlockSummary::FormShow() {
  std::string history = "Sleep Start    SleepEnd     Duration      Steps\n";
  for (int column = 0; column < kColumns; ++column) SetCell(column, 0, kTitles[column]);
  // Every block row is cleared, so a shorter summary keeps nothing of a longer one before.
  for (int row = 1; row <= kMaxSleepBlocks; ++row)
    for (int column = 0; column < kColumns; ++column) SetCell(column, row, "");

  const BlockState& b = SleepBlocks;
  // Rows stop at kMaxSleepBlocks even when blocks is larger, since the grid has no more rows.
  for (int i = 0; i < b.blocks && i < kMaxSleepBlocks; ++i) {
    const std::size_t k = std::size_t(i);
    // The awake time is worked out on 16 bits, as the recorders keep their minute counts.
    const std::uint16_t awake = std::uint16_t(std::uint16_t(b.sleepEnd[k]) - std::uint16_t(b.sleepStart[k]) -
                                              std::uint16_t(b.sleepDuration[k]));
    // Start 60, end 300 and duration 200 give 40 awake minutes, shown as "00:40  ".
    const std::string texts[kColumns] = {
        FormatText("%i", i + 1),
        MinuteText(b.inBed[k]),
        MinuteText(b.sleepStart[k]),
        MinuteText(b.sleepEnd[k]),
        MinuteText(b.outOfBed[k]),
        FormatText("%02i ", int(b.awakenings[k])),
        HoursMinutesText(b.sleepDuration[k]),
        HoursMinutesText(awake),
    };
    for (int column = 0; column < kColumns; ++column) SetCell(column, i + 1, texts[column]);
    // The history leaves out column 0, the block number, so each line runs from in-bed time to
    // awake time.
    for (int column = 1; column < kColumns; ++column) history += texts[column];
    history += "\n";
  }
  // The summary is shown all the same; the old file stays whole when the new one cannot be written.
  if (!ReplaceFile(kSleepHistoryFileName, history))
    DebugLog.Log(std::string("Could not Write File ") + kSleepHistoryFileName, 1);
}

void TBlockSummary::Button1Click() { close(); }

}  // namespace lt
