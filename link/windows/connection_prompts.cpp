/*
 * The connection prompts are built here: each constructor creates its controls by object name,
 * lays them out and wires every button to a handler that stores an answer in Result and, for the
 * modal prompts, ends the dialog with the matching modal result. PromptForm::ShowModal runs the
 * subclass's FormShow before entering the base modal loop, so each modal prompt resets its Result
 * and its label visibility every time it appears. TAutoConnect works differently: it stays
 * modeless, Show resets it, and Cancel, Esc and the close box only set Result to kCancelled. The
 * connect loop reads that value and then calls Close, which just hides the window.
 */
#include "link/windows/connection_prompts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"
#include "link/windows/watch_picture.h"

namespace lt {

namespace {

// Step texts for the two recorder prompts; after FormShow only the English label of each prompt is
// visible, while the French and customer labels are built but hidden.
const char* const kHostModeSteps =
    "1. Point the watch's infrared window at the PC's infrared port.\n"
    "2. Press the watch's MODE button until \"hOSt\" appears on its display.\n"
    "3. Click OK.";
const char* const kHostModeStepsFrench =
    "1. Dirigez la fen\u00eatre infrarouge de la montre vers le port infrarouge du PC.\n"
    "2. Appuyez sur le bouton MODE jusqu'\u00e0 ce que \"hOSt\" s'affiche.\n"
    "3. Cliquez sur OK.";
const char* const kMicroSteps =
    "1. Point the recorder's infrared window at the PC's infrared port.\n"
    "2. Press the recorder's MODE button until \"HSt\" appears on its display.\n"
    "3. Click OK.";
const char* const kMicroStepsFrench =
    "1. Dirigez la fen\u00eatre infrarouge de l'enregistreur vers le port infrarouge du PC.\n"
    "2. Appuyez sur le bouton MODE jusqu'\u00e0 ce que \"HSt\" s'affiche.\n"
    "3. Cliquez sur OK.";
const char* const kMicroStepsCustomer =
    "Study recorders: keep the recorder on its charging stand until \"HSt\" appears, then click OK.";

// Picture on the left, the instruction labels on the right, the buttons below.
void LayOutInstruction(QDialog* form, QLabel* picture, std::initializer_list<QLabel*> labels,
                       std::initializer_list<QPushButton*> buttons) {
  auto* text = new QVBoxLayout;
  // Word wrap lets the long step lines fold within the width that resize gives the window.
  for (QLabel* label : labels) {
    label->setWordWrap(true);
    text->addWidget(label);
  }
  text->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  // Stretch factor 1 gives the text column all spare width, while the picture keeps its own size.
  top->addLayout(text, 1);
  auto* layout = new QVBoxLayout(form);
  layout->addLayout(top);
  layout->addLayout(ButtonRow(buttons));
  // Set after the layout exists, so this size is the starting size the layout works from.
  form->resize(460, 210);
}

}  // namespace

int PromptForm::ShowModal() {
  // FormShow must run before the modal loop starts; if it ran after, it would overwrite the answer
  // the buttons just stored in Result.
  FormShow();
  return Form::ShowModal();
}

THostModeML::THostModeML(QWidget* parent) : PromptForm("THostModeML", parent) {
  setWindowTitle(QStringLiteral("Prepare Watch for Comminication"));
  Image1 = NamedLabel(this, "Image1", "");
  Image1->setPixmap(WatchPicture(QStringLiteral("hOSt")));
  EnglishLabel = NamedLabel(this, "EnglishLabel", kHostModeSteps);
  FrenchLabel = NamedLabel(this, "FrenchLabel", kHostModeStepsFrench);
  OKBtn = NamedButton(this, "OKBtn", "OK");
  // Default button, so Enter confirms the steps.
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  LayOutInstruction(this, Image1, {EnglishLabel, FrenchLabel}, {OKBtn, CancelBtn});
  connect(OKBtn, &QPushButton::clicked, this, &THostModeML::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &THostModeML::CancelBtnClick);
}

void THostModeML::FormShow() {
  Result = kCancel;
  // Each time the prompt is shown, only the English instructions are made visible.
  EnglishLabel->show();
  FrenchLabel->hide();
}

void THostModeML::OKBtnClick() {
  // Result is stored before setModalResult ends the loop, so the caller finds the answer already
  // in place when ShowModal returns.
  Result = kOk;
  setModalResult(mrOk);
}

void THostModeML::CancelBtnClick() {
  Result = kCancel;
  setModalResult(mrCancel);
}

TAutoMicro::TAutoMicro(QWidget* parent) : PromptForm("TAutoMicro", parent) {
  setWindowTitle(QStringLiteral("Prepare Watch For Communication"));
  Image1 = NamedLabel(this, "Image1", "");
  Image1->setPixmap(WatchPicture(QStringLiteral("HSt")));
  EnglishLabel = NamedLabel(this, "EnglishLabel", kMicroSteps);
  FrenchLabel = NamedLabel(this, "FrenchLabel", kMicroStepsFrench);
  CustomerLabel = NamedLabel(this, "CustomerLabel", kMicroStepsCustomer);
  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  AbortBtn = NamedButton(this, "AbortBtn", "Abort");
  LayOutInstruction(this, Image1, {EnglishLabel, FrenchLabel, CustomerLabel}, {OKBtn, AbortBtn});
  connect(OKBtn, &QPushButton::clicked, this, &TAutoMicro::OKBtnClick);
  connect(AbortBtn, &QPushButton::clicked, this, &TAutoMicro::AbortBtnClick);
}

void TAutoMicro::FormShow() {
  // Abort is this prompt's cancel value, matching the member's initial value.
  Result = kAbort;
  EnglishLabel->show();
  FrenchLabel->hide();
  CustomerLabel->hide();
}

void TAutoMicro::OKBtnClick() {
  Result = kOk;
  setModalResult(mrOk);
}

void TAutoMicro::AbortBtnClick() {
  Result = kAbort;
  setModalResult(mrAbort);
}

TAutoConnect::TAutoConnect(QWidget* parent) : Form("TAutoConnect", parent) {
  setWindowTitle(QStringLiteral("Auto Connect"));
  // Modeless, so the connect loop keeps running while the window is on screen.
  setModal(false);
  Label1 = NamedLabel(this, "Label1", "Attempting to Connect");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  // The bar runs from 0 to kMaxAttempts (30); for example, after 15 failed attempts it shows half
  // full.
  ProgressBar1->setRange(0, kMaxAttempts);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  // Nothing here connects the timer to a slot; FormShow and CancelBtnClick only stop it.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
  layout->addLayout(ButtonRow({CancelBtn}));
  resize(300, 120);
  connect(CancelBtn, &QPushButton::clicked, this, &TAutoConnect::CancelBtnClick);
}

void TAutoConnect::Show() {
  // The reset comes before show, so a window reused after a cancelled run does not start with
  // Result still kCancelled, which the loop would read as an immediate cancel.
  FormShow();
  show();
}

void TAutoConnect::FormShow() {
  ProgressBar1->setValue(0);
  Counter = 0;
  Result = 0;
  Timer1->stop();
}

void TAutoConnect::CancelBtnClick() {
  // Cancel leaves the window on screen; it only signals the loop, and the loop hides the window
  // through Close.
  Result = kCancelled;
  Timer1->stop();
}

// Only hides the window, so the single global instance can be shown again for the next connection.
void TAutoConnect::Close() { hide(); }

// Esc reaches reject; routing it to Cancel replaces the base dialog's own closing, so the window's
// visibility stays under the loop's control.
void TAutoConnect::reject() { CancelBtnClick(); }

void TAutoConnect::closeEvent(QCloseEvent* event) {
  // The loop owns the window: closing it asks the loop to stop, as Cancel does.
  CancelBtnClick();
  // Ignoring the event keeps the window open until the loop calls Close.
  event->ignore();
}

TRetryAbort::TRetryAbort(QWidget* parent) : PromptForm("TRetryAbort", parent) {
  setWindowTitle(QStringLiteral("Connection Failed"));
  Label1 = NamedLabel(this, "Label1", "Connection Failed... Do you wish to retry \r\nconnection or Abort?");
  RetryBtn = NamedButton(this, "RetryBtn", "Retry");
  RetryBtn->setDefault(true);
  AbortBtn = NamedButton(this, "AbortBtn", "Abort");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(ButtonRow({RetryBtn, AbortBtn}));
  connect(RetryBtn, &QPushButton::clicked, this, &TRetryAbort::RetryBtnClick);
  connect(AbortBtn, &QPushButton::clicked, this, &TRetryAbort::AbortBtnClick);
}

// Unlike the recorder prompts, this one only resets its answer; its label text never changes.
void TRetryAbort::FormShow() { Result = kAbort; }

void TRetryAbort::RetryBtnClick() {
  Result = kRetry;
  // A retry answer is stored before the loop ends, just as in the other prompts.
  setModalResult(mrRetry);
}

void TRetryAbort::AbortBtnClick() {
  Result = kAbort;
  setModalResult(mrAbort);
}

}  // namespace lt
