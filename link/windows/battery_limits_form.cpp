/*
 * Edits the battery warning hours and refusal millivolts in AppSettings: FormShow loads the two
 * spin boxes from the settings, OK writes both back and saves the settings at once, and Cancel
 * leaves them untouched.
 */
#include "link/windows/battery_limits_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "link/windows/prompt_controls.h"
#include "recordings/app_settings.h"

namespace lt {

TBattLifeTable::TBattLifeTable(QWidget* parent) : PromptForm("TBattLifeTable", parent) {
  setWindowTitle(QStringLiteral("Battery Life Table"));
  auto* grid = new QGridLayout(this);
  // The spin limits are 168..480 hours and 0..9999 mV; a stored value outside them is clamped by
  // the spin box when shown, and the clamped value is what OK saves.
  SpinEdit1 = AddSpinRow(grid, 0, "Warning for Battery hours", "SpinEdit1", 168, 480);
  SpinEdit2 = AddSpinRow(grid, 1, "Refusal Battery Voltage (mV)", "SpinEdit2", 0, 9999);
  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  grid->addLayout(ButtonRow({OKBtn, CancelBtn}), 2, 0, 1, 2);
  connect(OKBtn, &QPushButton::clicked, this, &TBattLifeTable::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TBattLifeTable::CancelBtnClick);
}

void TBattLifeTable::FormShow() {
  SpinEdit1->setValue(static_cast<int>(AppSettings.BatteryWarningHours));
  SpinEdit2->setValue(static_cast<int>(AppSettings.BatteryRefusalMillivolts));
}

void TBattLifeTable::OKBtnClick() {
  AppSettings.BatteryWarningHours = static_cast<std::uint32_t>(SpinEdit1->value());
  AppSettings.BatteryRefusalMillivolts = static_cast<std::uint32_t>(SpinEdit2->value());
  SaveSettings(AppSettings);
  setModalResult(mrOk);
}

void TBattLifeTable::CancelBtnClick() { setModalResult(mrCancel); }

}  // namespace lt
