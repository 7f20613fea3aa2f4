#pragma once
// "Enter ID": the subject ID of the next recorder to prepare, laid out by the ID type of
// the settings (free text, name, four-digit number, or number and name). Initialize
// builds IDText, which the initialisation command copies into the header's subject ID,
// and sets DialogContinue; Cancel (also Esc and the title bar) clears DialogContinue.

#include <cstdint>
#include <string>

#include "link/windows/connection_prompts.h"

class QLineEdit;

namespace lt {

// ID types of the settings' subject-ID byte (its low 7 bits).
inline constexpr int kIdFreeText = 1;
inline constexpr int kIdName = 2;
inline constexpr int kIdNumber = 3;
inline constexpr int kIdNumberAndName = 4;

// The ID type in force; a byte naming no known type asks for free text.
int SubjectIdKind();

class TinitrepeatID : public PromptForm {
  Q_OBJECT
public:
  explicit TinitrepeatID(QWidget* parent = nullptr);
  void FormShow() override;
  void InitBtnClick();
  void CancelBtnClick();

  QLabel* Label1;      // caption of the text field
  QLineEdit* sEdit1;   // the text
  QLabel* Label2;      // caption of the number field
  QLineEdit* MaskEdit2;  // four digits, '_' where unfilled
  QPushButton* InitBtn;
  QPushButton* CancelBtn;

  // The ID type as its first byte, then the number and/or the text; zero-filled after them.
  char IDText[32] = {};

public slots:
  void reject() override;

private:
  // The digits entered, right-aligned in four places with leading zeros; empty without any.
  std::string EnteredNumber() const;
};

inline TinitrepeatID& initrepeatID() { return GlobalForm<TinitrepeatID>::instance(); }

}  // namespace lt
