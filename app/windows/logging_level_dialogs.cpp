/*
 * Builds two small dialogs. "Logging Level" reads the debug log's level into a 1 to 5 spin box
 * when shown and writes it back on OK. "Debug Level" only builds its combo box and two buttons.
 */
#include "app/windows/logging_level_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "recordings/logger.h"
#include "recordings/windows/form_rows.h"

namespace lt {

TlogForm::TlogForm(QWidget* parent) : Form("TlogForm", parent) {
  setWindowTitle(QStringLiteral("Logging Level"));
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel(QStringLiteral("Debug Level (1-5)\r\n5 most detailed"));
  sSpinEdit1 = new QSpinBox;
  sSpinEdit1->setObjectName(QStringLiteral("sSpinEdit1"));
  // The range matches the label's 1 to 5, and a log level outside it is clamped by the spin box
  // when shown.
  sSpinEdit1->setRange(1, 5);
  sSpinEdit1->setValue(1);
  sButton1 = MakeButton("OK", "sButton1");
  sButton2 = MakeButton("Cancel", "sButton2");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(sSpinEdit1, 0, 1);
  grid->addWidget(sButton1, 1, 0);
  grid->addWidget(sButton2, 1, 1);
  connect(sButton1, &QPushButton::clicked, this, &TlogForm::sButton1Click);
  connect(sButton2, &QPushButton::clicked, this, &TlogForm::sButton2Click);
}

// FormShow must run before the modal loop starts, so every opening starts at the log's current
// level and not at the last value typed.
int TlogForm::ShowModal() {
  FormShow();
  return Form::ShowModal();
}

void TlogForm::FormShow() { sSpinEdit1->setValue(DebugLog.Level()); }

void TlogForm::sButton1Click() {
  // Only OK changes the level; Cancel and closing the window leave the log as it was.
  DebugLog.SetLevel(sSpinEdit1->value());
  setModalResult(mrOk);
}

void TlogForm::sButton2Click() { setModalResult(mrCancel); }

// Builds the same OK and Cancel layout, but the constructor connects no button commands.
TDbgLvl::TDbgLvl(QWidget* parent) : Form("TDbgLvl", parent) {
  setWindowTitle(QStringLiteral("Debug Level"));
  auto* grid = new QGridLayout(this);
  sComboBox1 = new QComboBox;
  sComboBox1->setObjectName(QStringLiteral("sComboBox1"));
  sButton1 = MakeButton("OK", "sButton1");
  sButton2 = MakeButton("Cancel", "sButton2");
  grid->addWidget(sComboBox1, 0, 0, 1, 2);
  grid->addWidget(sButton1, 1, 0);
  grid->addWidget(sButton2, 1, 1);
}

}  // namespace lt
