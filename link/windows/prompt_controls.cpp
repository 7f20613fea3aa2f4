/*
 * Each factory creates a widget under parent, gives it an object name and returns it. Captions and
 * item texts are read as UTF-8 and names as Latin-1. ButtonRow returns a layout for the caller to
 * place, StackWidgets installs one on its owner, and AddSpinRow fills a row of a grid. RadioGroup
 * numbers its buttons 0, 1, 2 in the order given, so a button's id is its index in ItemIndex,
 * setItemIndex and item.
 */
#include "link/windows/prompt_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lt {

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QCheckBox* NamedCheckBox(QWidget* parent, const char* name, const char* text) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QComboBox* NamedComboBox(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  for (const char* item : items) combo->addItem(QString::fromUtf8(item));
  return combo;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  // The stretch comes first, which pushes the buttons to the right edge.
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

void StackWidgets(QWidget* owner, std::initializer_list<QWidget*> widgets) {
  auto* layout = new QVBoxLayout(owner);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  // The trailing stretch takes the spare height, so the widgets stay packed at the top.
  layout->addStretch();
}

QSpinBox* AddSpinRow(QGridLayout* grid, int row, const char* caption, const char* name, int min, int max) {
  // Label and spin box are made without a parent; adding them to grid reparents them to the widget
  // that grid lays out.
  auto* label = new QLabel(QString::fromUtf8(caption));
  auto* spin = new QSpinBox;
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(min, max);
  // The buddy lets an "&" mnemonic in the caption focus the spin box; for example, "ISI MI&NIMUM
  // (s):" responds to Alt+N.
  label->setBuddy(spin);
  grid->addWidget(label, row, 0);
  grid->addWidget(spin, row, 1);
  return spin;
}

RadioGroup::RadioGroup(QWidget* parent, const char* name, const char* caption,
                       std::initializer_list<const char*> items)
    : QGroupBox(QString::fromUtf8(caption), parent), buttons(new QButtonGroup(this)) {
  setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(this);
  int id = 0;
  for (const char* text : items) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), this);
    buttons->addButton(radio, id++);
    layout->addWidget(radio);
  }
}

// checkedId gives -1 when no button is checked.
int RadioGroup::ItemIndex() const { return buttons->checkedId(); }

void RadioGroup::setItemIndex(int index) {
  // item returns null for an index that has no button, such as -1, so any such index falls through
  // to clearing.
  if (QRadioButton* chosen = item(index)) {
    chosen->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; clearing needs it lifted for a moment.
  buttons->setExclusive(false);
  for (QAbstractButton* button : buttons->buttons()) button->setChecked(false);
  buttons->setExclusive(true);
}

QRadioButton* RadioGroup::item(int index) const {
  return static_cast<QRadioButton*>(buttons->button(index));
}

}  // namespace lt
