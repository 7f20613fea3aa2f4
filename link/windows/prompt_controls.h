#pragma once
// Controls of the small link windows, each named like its field so tests and the window
// agree on what is what.

#include <initializer_list>

#include <QGroupBox>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace lt {

// text is UTF-8.
QLabel* NamedLabel(QWidget* parent, const char* name, const char* text);
QPushButton* NamedButton(QWidget* parent, const char* name, const char* text);
QCheckBox* NamedCheckBox(QWidget* parent, const char* name, const char* text);
// A drop-down list of fixed items, nothing typed.
QComboBox* NamedComboBox(QWidget* parent, const char* name, std::initializer_list<const char*> items);
// The buttons at the right of a row.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
// Lays the widgets out in owner from top to bottom, the room left below them.
void StackWidgets(QWidget* owner, std::initializer_list<QWidget*> widgets);
// A caption (its buddy the spin box) and a spin box from min to max in a row of grid.
QSpinBox* AddSpinRow(QGridLayout* grid, int row, const char* caption, const char* name, int min, int max);

// A captioned group of radio buttons, one item chosen or none (ItemIndex -1).
class RadioGroup : public QGroupBox {
public:
  RadioGroup(QWidget* parent, const char* name, const char* caption, std::initializer_list<const char*> items);
  int ItemIndex() const;
  // -1 clears the choice. Emits no click.
  void setItemIndex(int index);
  QRadioButton* item(int index) const;
  // idClicked(index) tells of a choice the user made.
  QButtonGroup* buttons;
};

}  // namespace lt
