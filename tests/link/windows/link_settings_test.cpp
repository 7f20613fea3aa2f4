/*
 * Runs the configuration, battery-limit, hour-adjust, study set-up and PIM compensation windows
 * through the shared fixture. The tests set settings and globals, script the clicks and check what
 * each window leaves behind. That means the globals, the status-bar texts, the ports the fake
 * serial line was asked to open, and bytes read back from the settings file. A window's Cancel, or
 * an OK that fails, is checked to leave the file byte for byte as it was.
 */
#include <cerrno>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "init_windows_fixture.h"
#include "link/windows/battery_limits_form.h"
#include "link/windows/config_form.h"
#include "link/windows/hour_adjust_form.h"
#include "link/windows/inert_forms.h"
#include "link/windows/init_warning_form.h"
#include "link/windows/km417_form.h"
#include "link/windows/prompt_controls.h"
#include "platform/local_settings.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "tests/link/fake_serial_line.h"

namespace lt {
namespace {

class LinkSettings : public test::InitWindowsTest {
protected:
  // Both helpers re-read the whole file on every call, so each check sees what is on disk at that
  // moment.
  std::uint8_t SavedByte(std::size_t offset) const { return static_cast<std::uint8_t>(SettingsFile().at(offset)); }
  std::uint32_t SavedU32(std::size_t offset) const {
    return GetU32LE(reinterpret_cast<const std::uint8_t*>(SettingsFile().data()) + offset);
  }
};

// --- communication settings -----------------------------------------------------------

TEST_F(LinkSettings, ConfigShowsTheSettings) {
  TConfigForm& form = ConfigForm();
  EXPECT_EQ(form.windowTitle(), "Configuration");
  // One IrDA entry followed by COM1 to COM14. The combo index is therefore one more than
  // SelectedCommPort, and IrDA stands for port -1.
  EXPECT_EQ(form.COMMPORT->count(), 15);
  EXPECT_EQ(form.COMMPORT->itemText(0), "IrDA");
  EXPECT_EQ(form.COMMPORT->itemText(14), "COM14");
  SetLocalSetting("Serial/COM3", "/dev/ttyACM7");
  // The high bit marks entry as required and the low bits give the ID type. 0x83 shows as item 2
  // with the box checked, and the saves below follow the same rule: item 3 not required gives 4,
  // item 0 required gives 0x81.
  AppSettings.SubjectIdType = 0x83;
  AppSettings.Options = kOptionDemographicsAfterDownload;
  RecorderModel = 2;
  // Port 2 is combo index 3, "COM3". Its local setting supplies the device path shown in the field
  // and in that item's tool tip.
  SelectedCommPort = 2;
  Show(form, [](TConfigForm& f) {
    EXPECT_EQ(f.IDType->ItemIndex(), 2);
    EXPECT_EQ(f.IDType->item(2)->text(), "Four Digit ID Number");
    EXPECT_TRUE(f.EntryRequired->isChecked());
    EXPECT_FALSE(f.DemogAtInit->isChecked());
    EXPECT_TRUE(f.DemogAfterDownload->isChecked());
    EXPECT_EQ(f.ActType->currentText(), "Micro Kinerecorder PVT");
    EXPECT_EQ(f.COMMPORT->currentText(), "COM3");
    EXPECT_EQ(f.PortDevice->text(), "/dev/ttyACM7");
    EXPECT_EQ(f.COMMPORT->itemData(3, Qt::ToolTipRole).toString(), "/dev/ttyACM7");
    EXPECT_FALSE(f.DEVICE->isVisibleTo(&f));
    // IrDA has no device path, so choosing it empties the field.
    f.COMMPORT->setCurrentIndex(0);
    EXPECT_TRUE(f.PortDevice->text().isEmpty());
    f.CancelBtn->click();
  });
}

TEST_F(LinkSettings, ConfigIrdaNeedsNoProbeAndSavesTheChoices) {
  // The fake line records every path the form tries to open. For IrDA none is tried, and
  // SelectedCommPort is saved as -1, which reads back as 0xFFFFFFFF.
  test::FakeSerialLine line;
  SelectedCommPort = 4;
  const int result = Show(ConfigForm(), [](TConfigForm& f) {
    f.COMMPORT->setCurrentIndex(0);
    f.IDType->setItemIndex(3);
    f.EntryRequired->setChecked(false);
    f.DemogAtInit->setChecked(true);
    f.DemogAfterDownload->setChecked(true);
    f.ActType->setCurrentIndex(0);
    f.OKBtn->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_TRUE(line.openedPaths.empty());
  EXPECT_EQ(SelectedCommPort, -1);
  EXPECT_EQ(status.texts, std::vector<std::string>{"IrDA"});
  EXPECT_EQ(RecorderModel, 0u);
  EXPECT_EQ(SavedByte(4), 4);
  EXPECT_EQ(SavedByte(5), kOptionDemographicsAtInit | kOptionDemographicsAfterDownload);
  EXPECT_EQ(SavedU32(244), 0u);
  EXPECT_EQ(SavedU32(248), 0xFFFFFFFFu);
}

TEST_F(LinkSettings, ConfigTakesASerialPortThatOpens) {
  test::FakeSerialLine line;
  SetLocalSetting("Serial/COM3", "/dev/ttyACM7");
  const int result = Show(ConfigForm(), [](TConfigForm& f) {
    f.COMMPORT->setCurrentIndex(3);
    f.IDType->setItemIndex(0);
    f.EntryRequired->setChecked(true);
    f.OKBtn->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(line.openedPaths, std::vector<std::string>{"/dev/ttyACM7"});
  // The probe closes the port again after it opens, so the form only checks that it is available.
  EXPECT_FALSE(line.isOpen);
  EXPECT_EQ(SelectedCommPort, 2);
  EXPECT_EQ(status.texts, std::vector<std::string>{"COM3"});
  EXPECT_EQ(SavedByte(4), 0x81);
  EXPECT_EQ(SavedU32(248), 2u);
}

TEST_F(LinkSettings, ConfigKeepsEverythingWhenThePortDoesNotOpen) {
  test::FakeSerialLine line;
  // Opening fails with EBUSY. The form warns, closes with mrCancel and keeps the port, the ID
  // type, the status bar and the file as they were.
  line.openError = EBUSY;
  SelectedCommPort = 0;
  const std::string before = SettingsFile();
  const int result = Show(ConfigForm(), [this](TConfigForm& f) {
    ui.expectMessage("Selected Com Port is not Available");
    f.COMMPORT->setCurrentIndex(3);
    f.IDType->setItemIndex(3);
    f.OKBtn->click();
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(ui.messages.back().kind, MessageKind::Warning);
  EXPECT_EQ(SelectedCommPort, 0);
  EXPECT_EQ(AppSettings.SubjectIdType, 1);
  EXPECT_TRUE(status.texts.empty());
  EXPECT_EQ(SettingsFile(), before);
}

TEST_F(LinkSettings, ConfigCancelChangesNothing) {
  const std::string before = SettingsFile();
  RecorderModel = 1;
  Show(ConfigForm(), [](TConfigForm& f) {
    f.COMMPORT->setCurrentIndex(5);
    f.ActType->setCurrentIndex(0);
    f.CancelBtn->click();
  });
  // Cancel leaves SelectedCommPort at the -1 the defaults load with and leaves RecorderModel
  // alone, even though other entries were chosen.
  EXPECT_EQ(SelectedCommPort, -1);
  EXPECT_EQ(RecorderModel, 1u);
  EXPECT_EQ(SettingsFile(), before);
}

// --- battery limits -------------------------------------------------------------------

TEST_F(LinkSettings, BatteryLimitsAreLoadedAndSaved) {
  TBattLifeTable& form = BattLifeTable();
  EXPECT_EQ(form.windowTitle(), "Battery Life Table");
  EXPECT_EQ(Show(form,
                 [](TBattLifeTable& f) {
                   EXPECT_EQ(f.SpinEdit1->value(), 480);
                   EXPECT_EQ(f.SpinEdit2->value(), 2730);
                   f.SpinEdit1->setValue(100);  // below the range: held at 168
                   f.SpinEdit2->setValue(2800);
                   f.OKBtn->click();
                 }),
            mrOk);
  EXPECT_EQ(AppSettings.BatteryWarningHours, 168u);
  // The limits are saved at their own offsets: refusal millivolts at 260 and warning hours at 264.
  EXPECT_EQ(SavedU32(260), 2800u);
  EXPECT_EQ(SavedU32(264), 168u);
  Show(form, [](TBattLifeTable& f) {
    f.SpinEdit2->setValue(3000);
    f.CancelBtn->click();
  });
  // Cancel discards the 3000 typed in, keeping the value the earlier OK saved.
  EXPECT_EQ(AppSettings.BatteryRefusalMillivolts, 2800u);
}

// --- hour adjustment ------------------------------------------------------------------

TEST_F(LinkSettings, HourAdjustStoresItsValueOnlyOnOk) {
  THourAdjust& form = HourAdjust();
  EXPECT_EQ(form.windowTitle(), "Adjust hour");
  EXPECT_EQ(form.SpinEdit1->minimum(), -24);
  EXPECT_EQ(form.SpinEdit1->maximum(), 24);
  Show(form, [](THourAdjust& f) {
    EXPECT_EQ(f.SpinEdit1->value(), 0);
    f.SpinEdit1->setValue(-5);
    f.OKBtn->click();
  });
  // OK stores the spin box value. Cancel and reject both reset the global to 0, not to what it
  // held before, as the value of 3 set ahead of the reject shows.
  EXPECT_EQ(HourAdjustValue, -5);
  Show(form, [](THourAdjust& f) { f.CancelBtn->click(); });
  EXPECT_EQ(HourAdjustValue, 0);
  HourAdjustValue = 3;
  Show(form, [](THourAdjust& f) { f.reject(); });
  EXPECT_EQ(HourAdjustValue, 0);
}

// --- study set-up and PIM compensation ------------------------------------------------

TEST_F(LinkSettings, Km417SetsTheStudyModesAndOnlyCancelActs) {
  TKM417Form& form = KM417Form();
  EXPECT_EQ(form.windowTitle(), "KM417 Init Form");
  EXPECT_EQ(form.MaskEdit1->text(), "1  ");
  // The values set before the show are cleared when it opens: the combo has no selection and the
  // second field is empty. The working mode flags are set to a fixed value.
  InitWarningAccepted = 1;
  form.ComboBox1->setCurrentIndex(2);
  form.MaskEdit2->setText("S-17");
  EXPECT_EQ(Show(form,
                 [](TKM417Form& f) {
                   EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
                   EXPECT_TRUE(f.MaskEdit2->text().isEmpty());
                   EXPECT_EQ(RecorderHeader.ModeFlags, 0x09130015u);
                   f.OKBtn->click();
                 }),
            mrNone);
  EXPECT_EQ(InitWarningAccepted, 1);
  EXPECT_EQ(Show(form, [](TKM417Form& f) { f.CancelBtn->click(); }), mrCancel);
  EXPECT_EQ(InitWarningAccepted, 0);
}

TEST_F(LinkSettings, PimCompensationHasNoActions) {
  TPIMComp& form = PIMComp();
  EXPECT_EQ(form.windowTitle(), "Pim compensation form");
  const std::string before = SettingsFile();
  EXPECT_EQ(Show(form,
                 [](TPIMComp& f) {
                   // None of the three buttons closes the form or writes the settings file.
                   for (QPushButton* b : {f.ClearBtn, f.ProcessBtn, f.WriteBtn}) b->click();
                 }),
            mrNone);
  EXPECT_EQ(SettingsFile(), before);
}

}  // namespace
}  // namespace lt
