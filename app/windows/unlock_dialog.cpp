/*
 * Builds the unlock window with a masked password field. OK reads at most nine characters and
 * checks them against three codes in a fixed order, so the first match wins. Each match changes
 * items on the main window only when LTMain is set; the other effects apply regardless.
 */
#include "app/windows/unlock_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/windows/main_window.h"
#include "app/windows/status_bar.h"
#include "link/windows/init_form.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/windows/form_rows.h"

namespace lt {

namespace {

constexpr int kCodeFieldLength = 10;
constexpr int kCodeReadLength = 9;

}  // namespace

TUnlock::TUnlock(QWidget* parent) : Form("TUnlock", parent) {
  setWindowTitle(QStringLiteral("Unlock"));
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel(QStringLiteral("Password"));
  Edit1 = new QLineEdit;
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(kCodeFieldLength);
  Edit1->setEchoMode(QLineEdit::Password);
  Button1 = MakeButton("OK", "Button1");
  Button2 = MakeButton("Cancel", "Button2");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Button1, 1, 0);
  grid->addWidget(Button2, 1, 1);
  connect(Button1, &QPushButton::clicked, this, &TUnlock::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TUnlock::Button2Click);
}

void TUnlock::Button1Click() {
  // The field takes ten characters but only nine are read, so a tenth typed character never
  // changes the match.
  const std::string code = Edit1->text().left(kCodeReadLength).toUtf8().toStdString();
  if (IsCode(code, kFeedbackCodeKey, kFeedbackCodeDefault)) {
    if (LTMain) LTMain->Button9->setVisible(true);
  } else if (IsCode(code, kImportCodeKey, kImportCodeDefault)) {
    if (LTMain) LTMain->Import1->setVisible(true);
  } else if (IsCode(code, kDeveloperCodeKey, kDeveloperCodeDefault)) {
    InitForm().CkBxDiag->setEnabled(true);
    if (LTMain) {
      // The developer code disables this button while it reveals and enables the test download and
      // load items.
      LTMain->ToolButton8->setEnabled(false);
      LTMain->downloadTest1->setVisible(true);
      LTMain->downloadTest1->setEnabled(true);
      LTMain->Import1->setVisible(true);
      LTMain->LoadTestData1->setVisible(true);
      LTMain->LoadTestData1->setEnabled(true);
      LTMain->StatusBar1->setVisible(true);
    }
    HiddenTypesUnlocked = 1;
    // The flag is set before ShowGraphs runs, so that call already runs with it set.
    if (GraphsShown == 1) appServices().ShowGraphs();
    setModalResult(mrOk);
  } else {
    // The window stays open and keeps the typed text.
    MessageBox("Wrong Password", "Error");
  }
}

void TUnlock::Button2Click() { setModalResult(mrCancel); }

}  // namespace lt
