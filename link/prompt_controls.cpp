/*
 * Creates labels and buttons carrying object names so they can be found by name, and a row that
 * places buttons at the right.
 */
#include "link/prompt_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lt {

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text) {
  // The parent owns the label and deletes it with itself.
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  // The stretch comes first so it takes the free space and pushes the buttons right.
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace lt
