/*
 * Builds the life-offset dialog in code: a caption, an edit limited to kLifeOffsetTextLength
 * characters, and OK and Cancel in a grid. OK and Cancel each set DownloadAbort and the modal
 * result. LifeOffsetFromText turns the typed text into an unsigned 32-bit offset.
 */
#include "app/graphs/window/life_offset_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <limits>

#include "link/windows/download_progress.h"

namespace lt {

TLifeoffsetForm::TLifeoffsetForm(QWidget* parent) : Form("TLifeoffsetForm", parent) {
  setWindowTitle(QStringLiteral("Life Offset Form"));
  auto* grid = new QGridLayout(this);
  auto* caption = new QLabel(QStringLiteral("New Life Offset Value"));
  caption->setObjectName(QStringLiteral("Label1"));
  grid->addWidget(caption, 0, 0, 1, 2);
  Newoffset = new QLineEdit;
  Newoffset->setObjectName(QStringLiteral("Newoffset"));
  Newoffset->setMaxLength(kLifeOffsetTextLength);
  grid->addWidget(Newoffset, 1, 0, 1, 2);
  OK = new QPushButton(QStringLiteral("OK"));
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  Cancel = new QPushButton(QStringLiteral("Cancel"));
  Cancel->setObjectName(QStringLiteral("Cancel"));
  grid->addWidget(OK, 2, 0);
  grid->addWidget(Cancel, 2, 1);
  connect(OK, &QPushButton::clicked, this, &TLifeoffsetForm::OKClick);
  connect(Cancel, &QPushButton::clicked, this, &TLifeoffsetForm::CancelClick);
}

void TLifeoffsetForm::OKClick() {
  DownloadAbort = 0;
  setModalResult(mrOk);
}

void TLifeoffsetForm::CancelClick() {
  DownloadAbort = 1;
  setModalResult(mrCancel);
}

// Esc and closing the window take the same path as Cancel, so DownloadAbort becomes 1.
void TLifeoffsetForm::reject() { CancelClick(); }

std::uint32_t LifeOffsetFromText(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::uint64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<std::uint64_t>(value * 10 + std::uint64_t(text[i] - '0'), std::numeric_limits<std::uint32_t>::max());
  // A minus sign makes the result wrap by unsigned subtraction from 0: "-1" gives 4294967295 and
  // "-5" gives 4294967291. "12abc" gives 12, and text with no digits gives 0.
  return negative ? std::uint32_t(0) - std::uint32_t(value) : std::uint32_t(value);
}

}  // namespace lt
