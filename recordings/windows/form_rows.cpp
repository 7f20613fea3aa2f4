/*
 * Row builders put a caption in column 0 and the new widget in column 1 of the given grid row,
 * then return that widget. They create widgets without a parent, so ownership comes from the form
 * the layout is installed on.
 */
#include "recordings/windows/form_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lt {

QString FromStoredText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStoredText(const QString& text) {
  // Characters outside Latin-1 have no single-byte form and do not survive the conversion.
  return text.toLatin1().toStdString();
}

QLineEdit* AddEditRow(QGridLayout* grid, int row, const char* caption, const char* name, int maxLength) {
  grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxLength);
  grid->addWidget(edit, row, 1);
  return edit;
}

QLabel* AddValueRow(QGridLayout* grid, int row, const char* caption, const char* name) {
  grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
  auto* value = new QLabel;
  value->setObjectName(QString::fromLatin1(name));
  grid->addWidget(value, row, 1);
  return value;
}

QPushButton* MakeButton(const char* caption, const char* name) {
  // The button is not placed in any layout; the caller adds it.
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace lt
