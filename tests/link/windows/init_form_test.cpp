/*
 * Drives the recorder initialisation dialog through the fixture's Show, which runs a script while
 * the form is modal and then returns the form's result. Each test seeds the saved configuration
 * (RecorderModel and the saved header's mode flags and epoch) and the working globals. It then
 * shows the form, clicks its controls and reads back RecorderHeader, the globals and the bytes of
 * the settings file. The tests rely on the form loading the working header from the saved one on
 * each show, editing it as controls change, and putting it back on Cancel or reject. They also
 * rely on OK saving the defaults before the form's own checks can refuse.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include "init_windows_fixture.h"
#include "link/init_choices.h"
#include "link/init_form_rules.h"
#include "link/windows/alarm_schedule_form.h"
#include "link/windows/init_form.h"
#include "link/windows/prompt_controls.h"
#include "link/windows/pvt_form.h"
#include "link/windows/wake_up_form.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"

namespace lt {
namespace {

// Every test works on the form InitForm() returns, bound by reference, so the fixture resets the
// few controls whose state the tests assume before anything is shown.
class InitFormTest : public test::InitWindowsTest {
protected:
  // The constructor chooses an immediate wake-up and runs its click handler so the wake-up panel
  // and WakeUpLater agree. It locks the diagnostics box as it is before the password dialog
  // unlocks it.
  InitFormTest() : form(InitForm()) {
    form.RBWakeUpNow->setChecked(true);
    form.RBWakeUpNowClick();
    form.CkBxDiag->setEnabled(false);
  }

  // The configuration saved by the last Continue, as the next show starts from it.
  void Saved(std::uint32_t model, std::uint32_t flags) {
    RecorderModel = model;
    AppSettings.Header.ModeFlags = flags;
  }

  // setCurrentIndex alone does not emit QComboBox::activated, which Qt emits only for user
  // choices, so the signal is raised by hand to run the form's model-change handler.
  static void ChooseModel(TInitForm& f, int model) {
    f.ActType->setCurrentIndex(model);
    emit f.ActType->activated(model);
  }

  // Reads the mode flags back from the file on disk rather than from AppSettings, so a test can
  // tell whether OK has actually written them.
  std::uint32_t SavedModeFlags() const {
    return GetU32LE(reinterpret_cast<const std::uint8_t*>(SettingsFile().data()) + 6 + 0x0B);
  }

  TInitForm& form;
};

TEST_F(InitFormTest, SavedHeaderWithoutModesOpensWithZeroCrossing) {
  EXPECT_EQ(form.windowTitle(), "Init Form");
  Saved(0, 0);
  // Saved flags of 0 still come up with zero crossing and tagged records set. The show adds what
  // every recording needs, so the checks run against the working header, not the saved one.
  Show(form, [](TInitForm& f) {
    EXPECT_TRUE(f.CkBxZCM->isChecked());
    EXPECT_EQ(RecorderHeader.ModeFlags, kModeZcm | kModeTaggedRecords);
    EXPECT_EQ(f.Accepted, 0);
    EXPECT_FALSE(f.AnalogPnl->isVisibleTo(&f));
    EXPECT_TRUE(f.DataModePnl->isVisibleTo(&f));
    EXPECT_FALSE(f.CkBxDiag->isEnabled());
    EXPECT_FALSE(f.Sleep->isVisibleTo(&f));
    f.Cancel->click();
  });
  EXPECT_EQ(RecorderHeader.ModeFlags, 0u);  // the copy Cancel puts back was taken before
}

TEST_F(InitFormTest, EpochLengthLoadsFromTheHeader) {
  struct Case {
    std::uint16_t saved;
    int item;
    std::uint16_t loaded;
  };
  // Listed tick counts select their own item. 100 and 0 match no item, so both fall back to item
  // 6, and the working header is rewritten to 1920.
  const Case cases[] = {{32, 0, 32}, {480, 4, 480}, {1920, 6, 1920}, {100, 6, 1920}, {0, 6, 1920}};
  for (const Case& c : cases) {
    AppSettings.Header.EpochTicks = c.saved;
    Show(form, [&](TInitForm& f) {
      EXPECT_EQ(f.StorageEpochPnl->ItemIndex(), c.item) << c.saved;
      EXPECT_EQ(RecorderHeader.EpochTicks, c.loaded) << c.saved;
      // Item 2, shown as "  5 seconds", pairs 5 seconds with 160 ticks.
      f.StorageEpochPnl->item(2)->click();
      EXPECT_EQ(RecorderHeader.EpochTicks, 160);
      f.Cancel->click();
    });
  }
  EXPECT_EQ(form.StorageEpochPnl->item(2)->text(), "  5 seconds");
}

TEST_F(InitFormTest, ShowClearsTheDiagnosticsBitsOfTheModel) {
  struct Case {
    std::uint32_t model, saved, loaded;
    bool light, diag;
  };
  // Each case gives the model, the saved flags, the flags the show should leave in the working
  // header, and the two boxes' states. For model 0 the 0x120000 bits are dropped and the old
  // light-sensor bit survives. For model 2 the 0x800 bit is kept but the old light-sensor bit is
  // dropped. In every case tagged records is added.
  const Case cases[] = {
      {0, kModeZcm | 0x120000 | kModeOldLightSensor, kModeZcm | kModeTaggedRecords | kModeOldLightSensor, true, false},
      {1, kModeZcm | 0x120000, kModeZcm | kModeTaggedRecords | kModeLightSensor, true, false},
      {1, kModeZcm | 0x400, kModeZcm | kModeTaggedRecords | 0x400, false, true},
      {2, kModeZcm | 0x800 | kModeOldLightSensor, kModeZcm | kModeTaggedRecords | 0x800, false, true},
  };
  for (const Case& c : cases) {
    Saved(c.model, c.saved);
    Show(form, [&](TInitForm& f) {
      EXPECT_EQ(RecorderHeader.ModeFlags, c.loaded) << std::hex << c.saved;
      EXPECT_EQ(f.LightSensor->isChecked(), c.light) << std::hex << c.saved;
      EXPECT_EQ(f.CkBxDiag->isChecked(), c.diag) << std::hex << c.saved;
      f.Cancel->click();
    });
  }
}

TEST_F(InitFormTest, TheDiagnosticsChoiceOnceUnlockedSetsTheModelsBits) {
  for (std::uint32_t model : {0u, 1u}) {
    Saved(model, kModeZcm);
    Show(form, [&](TInitForm& f) {
      // The box is enabled directly, so the test reaches its click handler without scripting the
      // password prompt.
      f.CkBxDiag->setEnabled(true);  // as the password dialog does
      f.CkBxDiag->click();
      // The bits the box sets depend on the model: all of 0x120000 for model 0, only 0x20000 for
      // model 1. One more click clears the whole mask either way.
      EXPECT_EQ(RecorderHeader.ModeFlags & 0x120000, model == 0 ? 0x120000u : 0x20000u);
      f.CkBxDiag->click();
      EXPECT_EQ(RecorderHeader.ModeFlags & 0x120000, 0u);
      f.Cancel->click();
    });
  }
}

TEST_F(InitFormTest, EachModeBoxSetsAndClearsItsBit) {
  Saved(0, kModeZcm);
  Show(form, [](TInitForm& f) {
    const std::pair<QCheckBox*, std::uint32_t> boxes[] = {
        {f.CkBxZCM, kModeZcm},          {f.CkBxPIM, kModePim},
        {f.CkBxLifeMeas, kModeLifeMeasures}, {f.EventBuzz, kModeEventBeep},
        {f.CkBxCountDown, kModeCountDownTimer}, {f.CkBxEvents, kModeEvents},
        {f.CkBxUserEntry, kModeUserEntry}, {f.CkBxStopWatch, kModeStopWatch},
        {f.WatchSet, kModeUserTimeEdit}, {f.ManualAlarm, kModeManualAlarm},
        {f.LightSensor, kModeOldLightSensor}, {f.CkBxPVT, kModeReactionTest},
        {f.CkBxAlarm, kModeScheduledAlarms}, {f.sCheckBox1, kModeCaseTemperature},
        {f.BackLight, kModeBackLight},    {f.AMPM, kMode12HourDisplay},
        {f.CheckBox1, kModeAnalogX},      {f.CheckBox2, kModeAnalogXWideBand},
    };
    // Each box is clicked twice. The first click must flip exactly its own bit, whatever the box's
    // starting state; zero crossing, for instance, starts checked. The second click must restore
    // it, with every other bit unchanged both times.
    for (const auto& [box, bit] : boxes) {
      const std::uint32_t others = RecorderHeader.ModeFlags & ~bit;
      const bool was = box->isChecked();
      box->click();
      EXPECT_EQ(RecorderHeader.ModeFlags, was ? others : others | bit) << box->objectName().toStdString();
      box->click();
      EXPECT_EQ(RecorderHeader.ModeFlags, was ? others | bit : others) << box->objectName().toStdString();
    }
    f.Cancel->click();
  });
}

TEST_F(InitFormTest, DateDisplayAndEuropeanFormatGoTogether) {
  Saved(0, kModeZcm);
  Show(form, [](TInitForm& f) {
    // Checking the European format also checks date display and sets both bits. Clearing date
    // display clears both, but checking it again brings back only date display.
    f.sCheckBox2->click();
    EXPECT_TRUE(f.cbDateDisplay->isChecked());
    EXPECT_EQ(RecorderHeader.ModeFlags & (kModeDateDisplay | kModeEuropeanDate), kModeDateDisplay | kModeEuropeanDate);
    f.cbDateDisplay->click();
    EXPECT_FALSE(f.sCheckBox2->isChecked());
    EXPECT_EQ(RecorderHeader.ModeFlags & (kModeDateDisplay | kModeEuropeanDate), 0u);
    f.cbDateDisplay->click();
    EXPECT_FALSE(f.sCheckBox2->isChecked());
    EXPECT_EQ(RecorderHeader.ModeFlags & (kModeDateDisplay | kModeEuropeanDate), kModeDateDisplay);
    f.Cancel->click();
  });
}

TEST_F(InitFormTest, ChangingTheModelSetsUpTheControls) {
  // Modes the form removes when model 1 is chosen. The old light-sensor bit is among them, because
  // that model uses kModeLightSensor instead.
  const std::uint32_t watchOnly =
      kModeReactionTest | kModeUserEntry | kModeStopWatch | kModeCountDownTimer | kModeOldLightSensor;
  Saved(0, kModeZcm | watchOnly);
  Show(form, [&](TInitForm& f) {
    EXPECT_EQ(f.EventBuzz->text(), "Beep on Event");
    // Model 1 clears the bits above and forces the 12-hour display. It disables the listed
    // controls and renames the event box to "Light on Event". The light sensor, user time edit and
    // date display stay available.
    ChooseModel(f, 1);
    EXPECT_EQ(RecorderModel, 1u);
    EXPECT_EQ(RecorderHeader.ModeFlags & watchOnly, 0u);
    EXPECT_TRUE(f.AMPM->isChecked());
    EXPECT_NE(RecorderHeader.ModeFlags & kMode12HourDisplay, 0u);
    for (QCheckBox* box : {f.CkBxPVT, f.CkBxUserEntry, f.CkBxStopWatch, f.CkBxCountDown, f.LightSensor})
      EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{f.CkBxPVT, f.CkBxUserEntry, f.AMPM, f.BackLight, f.CkBxCountDown,
                                                      f.CkBxStopWatch, f.sCheckBox2, f.sComboBox1, f.sButton2,
                                                      f.CkBxAlarm, f.ManualAlarm, f.sComboBox2})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{f.LightSensor, f.WatchSet, f.cbDateDisplay})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(f.EventBuzz->text(), "Light on Event");
    f.LightSensor->click();
    EXPECT_EQ(RecorderHeader.ModeFlags & (kModeLightSensor | kModeOldLightSensor), kModeLightSensor);

    // Model 2 re-enables the reaction test but keeps the light-sensor choice made under model 1.
    // Going back to model 0 clears both light-sensor bits and restores the label and controls.
    ChooseModel(f, 2);
    EXPECT_TRUE(f.CkBxPVT->isEnabled());
    EXPECT_TRUE(f.LightSensor->isChecked());

    ChooseModel(f, 0);
    EXPECT_EQ(RecorderHeader.ModeFlags & (kModeLightSensor | kModeOldLightSensor), 0u);
    EXPECT_EQ(f.EventBuzz->text(), "Beep on Event");
    for (QWidget* w : std::initializer_list<QWidget*>{f.CkBxUserEntry, f.AMPM, f.BackLight, f.sComboBox2})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    f.Cancel->click();
  });
}

TEST_F(InitFormTest, ChoicesMapToTheirCodes) {
  // Each epoch tick count in the table maps back to its own index.
  for (int i = 0; i < kEpochChoiceCount; ++i) EXPECT_EQ(EpochChoiceFor(kEpochChoiceTicks[i]), i);
  struct Duration {
    int choice;
    std::uint8_t code;
  };
  for (const Duration& d : {Duration{0, 0x10}, Duration{1, 0x20}, Duration{2, 0x40}, Duration{3, 0x80},
                            Duration{4, 0xA0}, Duration{5, 0xFE}}) {
    EXPECT_EQ(WatchModeDurationCodeFor(d.choice), d.code);
    EXPECT_EQ(WatchModeDurationChoiceFor(d.code), d.choice);
  }
  // Out-of-range inputs fall back: choice -1 gives the first code (0x10), and code 0xFF, which is
  // not in the table, gives choice 5. The unlisted 0x33 gives choice 1.
  EXPECT_EQ(WatchModeDurationCodeFor(-1), 0x10);
  EXPECT_EQ(WatchModeDurationChoiceFor(0xFF), 5);
  EXPECT_EQ(WatchModeDurationChoiceFor(0x33), 1);
  struct Alarm {
    int choice;
    std::uint8_t seconds;
  };
  for (const Alarm& a : {Alarm{0, 1}, Alarm{1, 2}, Alarm{2, 5}, Alarm{3, 10}, Alarm{4, 30}, Alarm{5, 60}}) {
    EXPECT_EQ(AlarmSecondsFor(a.choice), a.seconds);
    EXPECT_EQ(AlarmSecondsChoiceFor(a.seconds), a.choice);
  }
  // Choice -1 gives 2 seconds, choice 1's value, and the unlisted 7 seconds reads as choice 1, so
  // both fall back to the same entry.
  EXPECT_EQ(AlarmSecondsFor(-1), 2);
  EXPECT_EQ(AlarmSecondsChoiceFor(7), 1);
}

TEST_F(InitFormTest, ContinueLeavesTheChoicesAndSavesThemAsDefaults) {
  Saved(1, kModeZcm | kModeAnalogX | kModeAnalogZ);
  WatchModeDurationCode = 0xFE;
  WatchModeSeconds = 7;
  PvtSettings.TrialLengthCode = 3;
  const int result = Show(form, [](TInitForm& f) {
    // WatchModeSeconds of 7 shows as "2 seconds" because AlarmSecondsChoiceFor(7) is 1, so a value
    // outside the list is replaced on show.
    EXPECT_EQ(f.sComboBox1->currentText(), "8.0 seconds");
    EXPECT_EQ(f.sComboBox2->currentText(), "2 seconds");
    // Choosing model 0 drops every analog bit, including the ones saved with model 1.
    ChooseModel(f, 0);
    // Index 4 and 5 should give duration code 0xA0 (choice 4) and 60 seconds (choice 5), as the
    // round-trip table above lists.
    f.sComboBox1->setCurrentIndex(4);
    f.sComboBox2->setCurrentIndex(5);
    f.DisableDateChkBx->click();
    f.OK->click();
    EXPECT_EQ(f.Accepted, 1);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(RecorderHeader.ModeFlags & (kModeAnalogX | kModeAnalogXWideBand | kModeAnalogZ), 0u);
  EXPECT_EQ(WatchModeDurationCode, 0xA0);
  EXPECT_EQ(WatchModeSeconds, 60);
  EXPECT_EQ(PvtSettings.TrialLengthCode, 6);
  EXPECT_EQ(RecorderModel, 0u);
  EXPECT_EQ(DisableTimeDisplay, 1);
  // The file is read once for the byte checks below. Each checked offset holds the value just
  // verified in memory: trial length 6, model 0, duration code 0xA0, 60 seconds and the
  // time-display switch 1.
  const std::string file = SettingsFile();
  const auto* b = reinterpret_cast<const std::uint8_t*>(file.data());
  EXPECT_EQ(SavedModeFlags(), RecorderHeader.ModeFlags);
  EXPECT_EQ(b[194 + 25], 6);
  EXPECT_EQ(GetU32LE(b + 244), 0u);
  EXPECT_EQ(b[256], 0xA0);
  EXPECT_EQ(b[257], 60);
  EXPECT_EQ(b[268], 1);
}

TEST_F(InitFormTest, ReactionTestWithoutAStudyIsRefusedAfterTheDefaultsAreSaved) {
  Saved(0, kModeZcm | kModeReactionTest);
  SetFieldText(PvtSettings.StudyName, "");
  const int result = Show(form, [this](TInitForm& f) {
    // The refusal comes after the defaults are written, so the saved flags already carry the
    // reaction test and Accepted reads 1 while the form stays open.
    ui.expectMessage("Please enter the Study.");
    f.OK->click();
    EXPECT_EQ(ui.messages.back().kind, MessageKind::Warning);
    EXPECT_EQ(SavedModeFlags() & kModeReactionTest, kModeReactionTest);
    EXPECT_EQ(f.Accepted, 1);
    f.Cancel->click();
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(form.Accepted, 0);  // leaving by Cancel after a refusal is not an acceptance
}

TEST_F(InitFormTest, AlarmsDefinedButSwitchedOffAreQuestioned) {
  Saved(0, kModeZcm);
  AlarmTable.Count = 2;
  const int result = Show(form, [this](TInitForm& f) {
    // Answering No to the question leaves the form open with no result. Answering Yes lets the
    // same OK close it with mrOk.
    ui.expectMessage("Alarm mode is disabled but there are Alarms defined.  Continue? ", mrNo);
    f.OK->click();
    EXPECT_EQ(f.result(), mrNone);
    EXPECT_EQ(ui.messages.back().buttons, MessageButtons::YesNo);
    ui.expectMessage("Alarm mode is disabled but there are Alarms defined.  Continue? ", mrYes);
    f.OK->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(form.Accepted, 1);

  // With scheduled alarms switched on, no message is scripted and OK closes the form at once, even
  // though the alarm table still holds two entries.
  Saved(0, kModeZcm | kModeScheduledAlarms);
  EXPECT_EQ(Show(form, [](TInitForm& f) { f.OK->click(); }), mrOk);
}

TEST_F(InitFormTest, CancelPutsBackWhatTheFormChanged) {
  Saved(0, kModeZcm | kModePim);
  AppSettings.Header.EpochTicks = 960;
  DisableTimeDisplay = 0;
  // The same edits are undone whether the form is left by its Cancel button or by reject, the path
  // Escape takes.
  for (bool escape : {false, true}) {
    Show(form, [&](TInitForm& f) {
      f.CkBxPIM->click();
      f.StorageEpochPnl->item(0)->click();
      f.DisableDateChkBx->click();
      ChooseModel(f, 2);
      if (escape) f.reject();
      else f.Cancel->click();
    });
    // The saved configuration as it was loaded, before the show added what every recording needs.
    EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), EncodeRecorderHeader(AppSettings.Header));
    EXPECT_EQ(RecorderModel, 0u);
    EXPECT_EQ(DisableTimeDisplay, 0);
    EXPECT_EQ(form.Accepted, 0);
  }
}

TEST_F(InitFormTest, OneModeMustBeSet) {
  // In step collection the form takes RecorderHeader as given instead of loading the saved header.
  // Mode flags of 0 are therefore seen as they are and refused on OK.
  StepCollectionMode = 1;
  RecorderHeader.ModeFlags = 0;
  const int result = Show(form, [this](TInitForm& f) {
    ui.expectMessage("One mode must be set.  Press Sleep Unit button to turn off unit");
    f.OK->click();
    EXPECT_EQ(f.Accepted, 0);
    f.Cancel->click();
  });
  EXPECT_EQ(result, mrCancel);
}

TEST_F(InitFormTest, StepCollectionEditsTheAnalogModesOfTheGivenHeader) {
  StepCollectionMode = 1;
  Saved(0, kModePim);
  // The header the caller passes in differs from the saved one, and its epoch of 100 is not one of
  // the listed choices.
  RecorderHeader.ModeFlags = kModeZcm | kModeAnalogX;
  RecorderHeader.EpochTicks = 100;
  const std::string before = SettingsFile();
  RecorderHeaderRecord given = RecorderHeader;
  Show(form, [](TInitForm& f) {
    EXPECT_TRUE(f.AnalogPnl->isVisibleTo(&f));
    EXPECT_FALSE(f.DataModePnl->isVisibleTo(&f));
    EXPECT_FALSE(f.StorageEpochPnl->isVisibleTo(&f));
    EXPECT_TRUE(f.CheckBox1->isChecked());
    f.CheckBox2->click();
    f.Cancel->click();
  });
  // Cancel restores the given header, not the saved one.
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), EncodeRecorderHeader(given));

  const int result = Show(form, [](TInitForm& f) {
    f.CheckBox2->click();
    f.OK->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(form.Accepted, 1);
  // OK keeps the analog change but leaves the epoch at 100, where a normal show falls back to
  // 1920. The settings file is not rewritten.
  EXPECT_EQ(RecorderHeader.ModeFlags, kModeZcm | kModeAnalogX | kModeAnalogXWideBand);
  EXPECT_EQ(RecorderHeader.EpochTicks, 100);
  EXPECT_EQ(SettingsFile(), before);
}

TEST_F(InitFormTest, FutureStartAsksForTheWakeUpTime) {
  Show(form, [this](TInitForm& f) {
    // The wake-up dialog is scripted before the radio button is clicked, because the click opens
    // it modally. Its date comes from the fixture's fixed clock of 5 March 2024.
    ui.expectModal("TWakeUpForm", [](QDialog&) {
      TWakeUpForm& w = WakeUpForm();
      w.DateTimePicker1->setTime(QTime(12, 0, 0));
      w.OKBtn->click();
      return w.result();
    });
    f.RBWakeUpLater->click();
    EXPECT_EQ(WakeUpLater, 1);
    EXPECT_TRUE(f.WakeUpPnl->isVisibleTo(&f));
    EXPECT_EQ(f.WakeUpDate->text(), "03/05/24");
    EXPECT_EQ(f.WakeUpTime->text(), "12:00");

    // Cancelling the wake-up dialog turns the choice back to an immediate wake-up and hides the
    // panel again.
    ui.expectModal("TWakeUpForm", [](QDialog&) {
      WakeUpForm().CancelBtn->click();
      return WakeUpForm().result();
    });
    f.RBWakeUpLater->click();
    EXPECT_TRUE(f.RBWakeUpNow->isChecked());
    EXPECT_EQ(WakeUpLater, 0);
    EXPECT_FALSE(f.WakeUpPnl->isVisibleTo(&f));
    f.Cancel->click();
  });
}

TEST_F(InitFormTest, ClockLabelsFollowTheTimer) {
  Show(form, [this](TInitForm& f) {
    // Hours and months are padded with a space, not a zero: 10:20:30 shows as is, and 9:05:07 as "
    // 9:05:07".
    EXPECT_EQ(f.CurTimeLbl->text(), "10:20:30");
    EXPECT_EQ(f.CurDateLbl->text(), " 3/05/2024");
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1000);
    LocalDateTime later = clock.now();
    later.hour = 9;
    later.minute = 5;
    later.second = 7;
    later.month = 12;
    clock.setNow(later);
    f.RefreshForm();  // what each tick of Timer1 runs
    EXPECT_EQ(f.CurTimeLbl->text(), " 9:05:07");
    EXPECT_EQ(f.CurDateLbl->text(), "12/05/2024");
    f.Cancel->click();
  });
  // Closing the form stops the one-second timer, so the labels are not refreshed while it is
  // hidden.
  EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(InitFormTest, DeactivateAsksFirst) {
  Saved(0, kModeZcm);
  const int result = Show(form, [this](TInitForm& f) {
    ui.expectMessage("Are you sure you want to deactivate the unit?  This will remove all data.", mrCancel);
    // Cancelling the confirmation leaves the form open with no result and no deactivation
    // requested.
    f.Sleep->click();
    EXPECT_EQ(DeactivateRequested, 0);
    EXPECT_EQ(f.result(), mrNone);
    ui.expectMessage("Are you sure you want to deactivate the unit?  This will remove all data.", mrOk);
    f.Sleep->click();
  });
  EXPECT_EQ(result, mrOk);
  // Deactivation replaces all mode flags with the 12-hour display alone and counts as an
  // acceptance.
  EXPECT_EQ(RecorderHeader.ModeFlags, kMode12HourDisplay);
  EXPECT_EQ(form.Accepted, 1);
  EXPECT_EQ(DeactivateRequested, 1);
}

TEST_F(InitFormTest, PvtEditAndAlarmScheduleOpenTheirWindows) {
  Saved(0, kModeZcm);
  Show(form, [this](TInitForm& f) {
    ui.expectModal("TPVTForm", [](QDialog&) { return mrCancel; });
    f.sButton1->click();
    ui.expectModal("TAlarmSchedule", [](QDialog&) { return mrOk; });
    f.sButton2->click();
    f.Cancel->click();
  });
  // The scripted UI records every modal window in the order shown: the init form itself, then the
  // two windows its buttons open.
  EXPECT_EQ(ui.modals, (std::vector<std::string>{"TInitForm", "TPVTForm", "TAlarmSchedule"}));
}

}  // namespace
}  // namespace lt
