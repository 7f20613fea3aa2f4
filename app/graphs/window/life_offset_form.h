#pragma once
// "Life Offset Form": the offset of the life-measure conversion, asked of the user. OK
// leaves DownloadAbort at 0 and Cancel (also Esc and the title bar) at 1, which the
// conversion reads to stop.

#include <cstdint>
#include <string>

#include "platform/form.h"

class QLineEdit;
class QPushButton;

namespace lt {

// Longest offset text the edit takes.
inline constexpr int kLifeOffsetTextLength = 20;

class TLifeoffsetForm : public Form {
  Q_OBJECT
public:
  explicit TLifeoffsetForm(QWidget* parent = nullptr);

  void OKClick();
  void CancelClick();

  QLineEdit* Newoffset;
  QPushButton* OK;
  QPushButton* Cancel;

public slots:
  void reject() override;
};

// The decimal integer at the start of text (blanks and a sign allowed before it; 0 when
// there is none), as an unsigned 32-bit number: a negative one wraps as the recorders'
// tools always took it.
std::uint32_t LifeOffsetFromText(const std::string& text);

}  // namespace lt
