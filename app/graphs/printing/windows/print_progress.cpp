/*
 * Builds the non-modal progress window. Its Abort button, or closing the window, sets the shared
 * PrintChoices.PrintCancel flag and hides the window. The window stops nothing by itself; the code
 * that prints has to read the flag.
 */
#include "app/graphs/printing/windows/print_progress.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/graphs/printing/windows/print_selection.h"
#include "link/windows/prompt_controls.h"

namespace lt {

Tpform::Tpform(QWidget* parent) : Form("Tpform", parent) {
  setWindowTitle(QStringLiteral("Printing Form"));
  Label1 = NamedLabel(this, "Label1", "Printing In Progress");
  Label2 = NamedLabel(this, "Label2", "Page 1 of 1");
  Button1 = NamedButton(this, "Button1", "&Abort");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1, 0, Qt::AlignHCenter);
  layout->addWidget(Label2, 0, Qt::AlignHCenter);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  connect(Button1, &QPushButton::clicked, this, &Tpform::Button1Click);
}

void Tpform::Button1Click() {
  PrintChoices.PrintCancel = 1;
  hide();
}

void Tpform::reject() { Button1Click(); }

}  // namespace lt
