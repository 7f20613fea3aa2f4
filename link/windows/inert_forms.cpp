/*
 * Builds three windows whose controls are laid out but barely connected. Multiple Choice Events
 * closes with OK, Set Current Time and Date closes with Cancel, and the PIM compensation window
 * connects no button at all. The lists start with fixed entries, and no handler here reads a
 * control or writes any global.
 */
#include "link/windows/inert_forms.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"

namespace lt {

namespace {

// Returns a list owned by parent, named, and filled with items in the order given.
QListWidget* NamedList(QWidget* parent, const char* name, const QStringList& items) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->addItems(items);
  return list;
}

}  // namespace

TMultipleChoiceEvents::TMultipleChoiceEvents(QWidget* parent) : Form("TMultipleChoiceEvents", parent) {
  setWindowTitle(QStringLiteral("Multiple Choice Events"));
  EventTimes = NamedList(this, "EventTimes", {"12:10", "18:20", "22:35"});
  PickList = NamedList(this, "PickList", {"shower", "eating", "sleeping"});
  EventKind = new RadioGroup(this, "EventKind", "", {"On-Demand", "Scheduled"});
  SupportPickList = NamedCheckBox(this, "SupportPickList", "Support Pick List");
  // Left at QSpinBox's default range and value; nothing reads it.
  TimeOut = new QSpinBox(this);
  TimeOut->setObjectName(QStringLiteral("TimeOut"));
  OKBtn = NamedButton(this, "OKBtn", "OK");
  auto* grid = new QGridLayout(this);
  grid->addWidget(EventKind, 0, 0);
  grid->addWidget(EventTimes, 1, 0);
  grid->addWidget(SupportPickList, 0, 1);
  grid->addWidget(PickList, 1, 1);
  auto* timeOut = new QHBoxLayout;
  timeOut->addWidget(new QLabel(QStringLiteral("Time Out"), this));
  timeOut->addWidget(TimeOut);
  grid->addLayout(timeOut, 2, 0);
  grid->addLayout(ButtonRow({OKBtn}), 3, 0, 1, 2);
  // OK only ends the window with mrOk. The lists, the radio group, the check box and the spin box
  // are never read.
  connect(OKBtn, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

TSetCurrentTimeDateForm::TSetCurrentTimeDateForm(QWidget* parent) : Form("TSetCurrentTimeDateForm", parent) {
  setWindowTitle(QStringLiteral("Set Current Time and Date"));
  MonthCalendar1 = new QCalendarWidget(this);
  MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
  DateTimePicker1 = new QTimeEdit(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  OKBtn = NamedButton(this, "OKBtn", "OK");
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MonthCalendar1);
  layout->addWidget(DateTimePicker1);
  layout->addLayout(ButtonRow({OKBtn, CancelBtn}));
  // Only Cancel is connected, so clicking OK leaves the window open and changes nothing.
  connect(CancelBtn, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

TPIMComp::TPIMComp(QWidget* parent) : Form("TPIMComp", parent) {
  setWindowTitle(QStringLiteral("Pim compensation form"));
  ClearBtn = NamedButton(this, "ClearBtn", "Clear");
  ProcessBtn = NamedButton(this, "ProcessBtn", "Process");
  WriteBtn = NamedButton(this, "WriteBtn", "Write");
  // A 5 by 5 grid of empty cells. No handler is connected to it or to Clear, Process or Write, so
  // the window shows but does nothing.
  StringGrid1 = new QTableWidget(5, 5, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1);
  layout->addLayout(ButtonRow({ClearBtn, ProcessBtn, WriteBtn}));
}

}  // namespace lt
