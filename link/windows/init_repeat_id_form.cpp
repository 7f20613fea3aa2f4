/*
 * Asks for a subject ID before a recorder is initialised and stores it in IDText. The ID is a kind
 * byte followed by a four-digit number, a text, or both, as AppSettings.SubjectIdType selects.
 * FormShow shows only the fields that kind uses and empties them. InitBtnClick builds and stores
 * the ID, then, when entry is required, refuses to close while a used field is empty.
 * DialogContinue ends at 1 after Initialize and at 0 after Cancel, Esc or the title bar.
 */
#include "link/windows/init_repeat_id_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "link/windows/prompt_controls.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/dialog_continue.h"
#include "recordings/windows/form_rows.h"

namespace lt {

namespace {

// An entered number is left-padded with zeros to this many digits.
constexpr int kNumberDigits = 4;
// The ID field holds 32 bytes: the type byte, then the number and the text.
constexpr int kTextLength = 31;
// 31 minus the 4 number digits, so number and name together fit in the same 31 bytes after the
// kind byte.
constexpr int kTextLengthAfterNumber = 27;

}  // namespace

int SubjectIdKind() {
  // The top bit is masked off. Any kind outside kIdFreeText..kIdNumberAndName falls back to free
  // text.
  const int kind = AppSettings.SubjectIdType & 0x7F;
  return kind >= kIdFreeText && kind <= kIdNumberAndName ? kind : kIdFreeText;
}

TinitrepeatID::TinitrepeatID(QWidget* parent) : PromptForm("TinitrepeatID", parent) {
  setWindowTitle(QStringLiteral("Enter ID"));
  Label1 = NamedLabel(this, "Label1", "ID");
  sEdit1 = new QLineEdit(this);
  sEdit1->setObjectName(QStringLiteral("sEdit1"));
  Label2 = NamedLabel(this, "Label2", "4-digit ID Number");
  MaskEdit2 = new QLineEdit(this);
  MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
  MaskEdit2->setInputMask(QStringLiteral("9999;_"));
  InitBtn = NamedButton(this, "InitBtn", "Initialize");
  InitBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(MaskEdit2, 0, 1);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(sEdit1, 1, 1);
  grid->addLayout(ButtonRow({InitBtn, CancelBtn}), 2, 0, 1, 2);
  connect(InitBtn, &QPushButton::clicked, this, &TinitrepeatID::InitBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TinitrepeatID::CancelBtnClick);
}

void TinitrepeatID::FormShow() {
  const int kind = SubjectIdKind();
  // kIdNumber shows only the number, kIdNumberAndName shows both fields, and every other kind
  // shows only the text.
  const bool number = kind == kIdNumber || kind == kIdNumberAndName;
  const bool text = kind != kIdNumber;
  Label2->setVisible(number);
  MaskEdit2->setVisible(number);
  Label1->setVisible(text);
  sEdit1->setVisible(text);
  Label1->setText(kind == kIdFreeText ? QStringLiteral("ID") : QStringLiteral("Name"));
  sEdit1->setMaxLength(kind == kIdNumberAndName ? kTextLengthAfterNumber : kTextLength);
  MaskEdit2->setText(QString());
  sEdit1->setText(QString());
}

std::string TinitrepeatID::EnteredNumber() const {
  std::string digits;
  // displayText keeps the mask's '_' blanks, and this filter drops them: "42__" gives "42", which
  // is padded to "0042".
  for (QChar c : MaskEdit2->displayText())
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c.toLatin1();
  // An empty entry stays empty, so the required-entry check can detect it.
  if (digits.empty()) return digits;
  return std::string(kNumberDigits - digits.size(), '0') + digits;
}

void TinitrepeatID::InitBtnClick() {
  // Set before the required-entry check, so a refused Initialize still leaves DialogContinue at 1
  // while the form stays open.
  DialogContinue = 1;
  const int kind = SubjectIdKind();
  const std::string text = ToStoredText(sEdit1->text());
  // The kind byte always comes first, even when both fields are empty.
  std::string id(1, static_cast<char>(kind));
  std::string number;
  if (kind == kIdNumber || kind == kIdNumberAndName) {
    number = EnteredNumber();
    id += number;
  }
  if (kind != kIdNumber) id += text;
  // IDText is written before the required-entry check, so a refused Initialize has already changed
  // it.
  SetFieldText(IDText, id);
  if (AppSettings.SubjectIdType & kSubjectIdEntryRequired) {
    QLineEdit* empty = nullptr;
    if (kind != kIdNumber && text.empty()) empty = sEdit1;
    // When both fields are empty, the number field wins the focus because it is tested last.
    if ((kind == kIdNumber || kind == kIdNumberAndName) && number.empty()) empty = MaskEdit2;
    if (empty) {
      MessageBox("Entry Required", "Error");
      empty->setFocus();
      return;
    }
  }
  setModalResult(mrOk);
}

void TinitrepeatID::CancelBtnClick() {
  DialogContinue = 0;
  setModalResult(mrCancel);
}

// Esc and the title bar go through CancelBtnClick, so DialogContinue ends at 0.
void TinitrepeatID::reject() { CancelBtnClick(); }

}  // namespace lt
