/*
 * Shows the jig's motion samples in a read-only table with kJigSampleCount rows and four columns.
 * FormShow fills every cell again from JigSamples each time the dialog opens, so the table shows
 * the samples held at that moment. Close ends the dialog with mrOk.
 */
#include "link/windows/data_out_form.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "link/jig/factory_jig.h"
#include "link/windows/prompt_controls.h"

namespace lt {

TDataOut::TDataOut(QWidget* parent) : PromptForm("TDataOut", parent) {
  setWindowTitle(QStringLiteral("DataOut"));
  // The row count is fixed when the form is built, from kJigSampleCount.
  StringGrid1 = new QTableWidget(static_cast<int>(kJigSampleCount), 4, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Sample"), QStringLiteral("X Value"),
                                          QStringLiteral("Y Value"), QStringLiteral("Z Value")});
  StringGrid1->verticalHeader()->hide();
  // No edit triggers, so the cells are for display only.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Button1 = NamedButton(this, "Button1", "Close");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1);
  layout->addLayout(ButtonRow({Button1}));
  resize(360, 420);
  connect(Button1, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

void TDataOut::FormShow() {
  for (int row = 0; row < static_cast<int>(kJigSampleCount); ++row) {
    // Column 0 holds the row index; for example, row 3 shows 3, then X[3], Y[3] and Z[3].
    const int values[] = {row, JigSamples.X[row], JigSamples.Y[row], JigSamples.Z[row]};
    for (int column = 0; column < 4; ++column)
      StringGrid1->setItem(row, column, new QTableWidgetItem(QString::number(values[column])));
  }
}

}  // namespace lt
