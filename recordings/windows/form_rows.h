#pragma once
// Small builders for the demographics and facility windows: a caption beside an
// edit or beside a value label, and the single-byte text conversion of stored texts.

#include <string>

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lt {

// Stored texts are single-byte (as the recorder programs wrote them); Latin-1 keeps every byte.
QString FromStoredText(const std::string& text);
std::string ToStoredText(const QString& text);

QLineEdit* AddEditRow(QGridLayout* grid, int row, const char* caption, const char* name, int maxLength);
QLabel* AddValueRow(QGridLayout* grid, int row, const char* caption, const char* name);
QPushButton* MakeButton(const char* caption, const char* name);

}  // namespace lt
