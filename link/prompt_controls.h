#pragma once
// Controls of the small link windows, each named like its field so tests and the window
// agree on what is what.

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace lt {

// text is UTF-8.
QLabel* NamedLabel(QWidget* parent, const char* name, const char* text);
QPushButton* NamedButton(QWidget* parent, const char* name, const char* text);
// The buttons at the right of a row.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace lt
