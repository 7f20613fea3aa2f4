/*
 * Tests of the initialization dialogs: wake-up time, alarm schedule with its edit window,
 * reaction-test (PVT) settings, completion, repeated subject ID, customer subject number, and two
 * windows that store nothing. Each test uses the InitWindowsTest fixture, whose Show runs a script
 * against a form while it is modal and returns the modal result, and whose ui holds expected and
 * recorded messages. The fixture's kYear to kSecond constants give the time the forms start from,
 * as the wake-up test checks. The dialogs write their outcome into globals such as WakeUpTime,
 * AlarmTable, PvtSettings, DialogContinue and InitWarningAccepted, and the tests read those after
 * the form closes.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "init_windows_fixture.h"
#include "link/init_choices.h"
#include "link/windows/alarm_schedule_form.h"
#include "link/windows/corva_form.h"
#include "link/windows/inert_forms.h"
#include "link/windows/init_complete_form.h"
#include "link/windows/init_repeat_id_form.h"
#include "link/windows/init_warning_form.h"
#include "link/windows/pvt_form.h"
#include "link/windows/wake_up_form.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/dialog_continue.h"
#include "recordings/recorder_time.h"

namespace lt {
namespace {

using InitDialogs = test::InitWindowsTest;

// Gives the fixture's clock in the same seconds count DateTimeToSeconds gives the chosen wake-up
// time, so the two can be subtracted.
std::uint32_t Now() {
  return DateTimeToSeconds(InitDialogs::kHour, InitDialogs::kMinute, InitDialogs::kSecond, InitDialogs::kDay,
                           InitDialogs::kMonth, InitDialogs::kYear);
}

// --- wake-up time ---------------------------------------------------------------------

TEST_F(InitDialogs, WakeUpTimeMustLieThreeMinutesAhead) {
  TWakeUpForm& form = WakeUpForm();
  EXPECT_EQ(form.windowTitle(), "Set Wake UpTime & Date");
  struct Case {
    QDate date;
    QTime time;
    bool accepted;
  };
  const QDate today(kYear, kMonth, kDay);
  // The limit is inclusive: from the fixture time of 10:20:30 that these offsets imply, 10:23:30
  // is exactly 180 s ahead and is accepted, while one second earlier is refused.
  const Case cases[] = {
      {today, QTime(10, 23, 29), false},            // 179 s ahead
      {today, QTime(10, 23, 30), true},             // 180 s ahead
      {today, QTime(9, 0, 0), false},               // in the past
      {today.addDays(1), QTime(0, 0, 0), true},     // an early hour of a later day
  };
  for (const Case& c : cases) {
    // The flag is set to 1 before each case so an accepted case proves that OK clears it; refused
    // cases do not check it.
    WakeUpCancelled = 1;
    const int result = Show(form, [&](TWakeUpForm& f) {
      // A refused time brings up this message, and Show returns mrNone.
      if (!c.accepted) ui.expectMessage("Wakeup Time must be at least three minutes in the future");
      EXPECT_EQ(f.MonthCalendar1->selectedDate(), today);
      EXPECT_EQ(f.DateTimePicker1->time(), QTime(kHour, kMinute, kSecond));
      f.MonthCalendar1->setSelectedDate(c.date);
      f.DateTimePicker1->setTime(c.time);
      f.OKBtn->click();
    });
    const std::uint32_t chosen =
        DateTimeToSeconds(c.time.hour(), c.time.minute(), c.time.second(), c.date.day(), c.date.month(), c.date.year());
    // WakeUpTime holds the chosen time in every case, refused ones included.
    EXPECT_EQ(WakeUpTime, chosen) << c.time.toString().toStdString();
    EXPECT_EQ(result, c.accepted ? mrOk : mrNone) << c.time.toString().toStdString();
    if (c.accepted) {
      EXPECT_EQ(WakeUpCancelled, 0);
    }
  }
  // The last case, midnight of the next day, is what remains. Its distance from now is a full day
  // less the seconds already gone today; at 10:20:30 that is 86400 − 37230 = 49170.
  EXPECT_EQ(WakeUpTime - Now(), 24u * 3600 - (kHour * 3600 + kMinute * 60 + kSecond));
}

// Cancel and Esc both return mrCancel and set WakeUpCancelled to 1.
TEST_F(InitDialogs, WakeUpCancelAndEscapeCancel) {
  TWakeUpForm& form = WakeUpForm();
  WakeUpCancelled = 0;
  EXPECT_EQ(Show(form, [](TWakeUpForm& f) { f.CancelBtn->click(); }), mrCancel);
  EXPECT_EQ(WakeUpCancelled, 1);
  WakeUpCancelled = 0;
  EXPECT_EQ(Show(form, [](TWakeUpForm& f) { f.reject(); }), mrCancel);
  EXPECT_EQ(WakeUpCancelled, 1);
}

// --- alarm schedule -------------------------------------------------------------------

std::vector<std::string> ListedAlarms(const TAlarmSchedule& form) {
  std::vector<std::string> lines;
  for (int i = 0; i < form.AlarmListBox->count(); ++i)
    lines.push_back(form.AlarmListBox->item(i)->text().toStdString());
  return lines;
}

// Count is narrowed to uint8, so 200 stays 200, and every table slot gets hour and minute equal to
// its index, so the order can be traced after a delete.
void FillAlarms(int count) {
  AlarmTable.Count = static_cast<std::uint8_t>(count);
  for (int i = 0; i < kMaxAlarms; ++i) {
    const auto n = static_cast<std::uint8_t>(i);
    AlarmTable.Alarms[i] = {n, n};
  }
}

// Scripts the edit window: the picker's time on entry is checked, then the given time and
// menu choice are entered and OK (or Cancel) pressed.
void ScriptAlarmEdit(test::ScriptedUi& ui, QTime expectedOnEntry, QTime time, bool menu, bool ok) {
  // The script runs when the schedule opens the edit window named "TAlarmEdit"; only the hour and
  // minute on entry are checked.
  ui.expectModal("TAlarmEdit", [=](QDialog&) {
    TAlarmEdit& edit = AlarmEdit();
    EXPECT_EQ(edit.DateTimePicker1->time().hour(), expectedOnEntry.hour());
    EXPECT_EQ(edit.DateTimePicker1->time().minute(), expectedOnEntry.minute());
    edit.DateTimePicker1->setTime(time);
    edit.CheckBox1->setChecked(menu);
    (ok ? edit.OKBtn : edit.CancelBtn)->click();
    return edit.result();
  });
}

TEST_F(InitDialogs, AlarmListShowsEachKindAndTheButtonsFollowTheCount) {
  TAlarmSchedule& form = AlarmSchedule();
  EXPECT_EQ(form.windowTitle(), "Alarm Schedule");
  AlarmTable.Count = 2;
  // Hour 0x47 is 7 with the 0x40 bit set, listed as "07:05  Menu Alarm"; an hour without that bit
  // is a "Standard Alarm".
  AlarmTable.Alarms[0] = {0x47, 5};
  AlarmTable.Alarms[1] = {23, 59};
  Show(form, [](TAlarmSchedule& f) {
    EXPECT_EQ(ListedAlarms(f), (std::vector<std::string>{"07:05  Menu Alarm", "23:59  Standard Alarm"}));
    EXPECT_EQ(f.AlarmListBox->currentRow(), 0);
    // With a nonzero count all four buttons are enabled; after Clear only Add is.
    for (QPushButton* b : {f.AddBtn, f.DeleteBtn, f.EditBtn, f.ClearBtn}) EXPECT_TRUE(b->isEnabled());
    f.ClearBtn->click();
    EXPECT_EQ(AlarmTable.Count, 0);
    EXPECT_TRUE(ListedAlarms(f).empty());
    EXPECT_TRUE(f.AddBtn->isEnabled());
    for (QPushButton* b : {f.DeleteBtn, f.EditBtn, f.ClearBtn}) EXPECT_FALSE(b->isEnabled());
    f.FinishedBtn->click();
  });
}

TEST_F(InitDialogs, TenAlarmsDisableAddUntilOneIsDeleted) {
  TAlarmSchedule& form = AlarmSchedule();
  // Ten alarms disable Add; deleting row 3 enables it again and shifts the later entries down,
  // leaving minutes 0, 1, 2, 4 … 9.
  FillAlarms(10);
  Show(form, [](TAlarmSchedule& f) {
    EXPECT_FALSE(f.AddBtn->isEnabled());
    f.AlarmListBox->setCurrentRow(3);
    f.DeleteBtn->click();
    EXPECT_TRUE(f.AddBtn->isEnabled());
  });
  EXPECT_EQ(AlarmTable.Count, 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(AlarmTable.Alarms[i].Minute, i < 3 ? i : i + 1) << i;
}

// Each Add opens the edit window at the current hour and minute, not at the last added time. A
// cancelled edit appends nothing, and a checked menu box adds 0x40 to the hour, so 7 is stored as
// 0x47.
TEST_F(InitDialogs, AddAppendsWhatTheEditWindowLeaves) {
  TAlarmSchedule& form = AlarmSchedule();
  FillAlarms(1);
  const QTime now(kHour, kMinute);
  Show(form, [&](TAlarmSchedule& f) {
    ScriptAlarmEdit(ui, now, QTime(7, 5), true, true);
    f.AddBtn->click();
    ScriptAlarmEdit(ui, now, QTime(8, 0), false, false);  // cancelled: nothing added
    f.AddBtn->click();
    ScriptAlarmEdit(ui, now, QTime(21, 30), false, true);
    f.AddBtn->click();
    EXPECT_EQ(ListedAlarms(f),
              (std::vector<std::string>{"00:00  Standard Alarm", "07:05  Menu Alarm", "21:30  Standard Alarm"}));
  });
  EXPECT_EQ(AlarmTable.Count, 3);
  EXPECT_EQ(AlarmTable.Alarms[1].Hour, 0x47);
  EXPECT_EQ(AlarmTable.Alarms[1].Minute, 5);
  EXPECT_EQ(AlarmTable.Alarms[2].Hour, 21);
}

// The edit window opens with the selected alarm's time with the 0x40 bit removed (12:15). Cancel
// leaves the alarm as it was; OK writes 14:45 unchecked, so the hour becomes a plain 14.
TEST_F(InitDialogs, EditReplacesTheSelectedAlarmEvenAfterACancelledEdit) {
  TAlarmSchedule& form = AlarmSchedule();
  AlarmTable.Count = 2;
  AlarmTable.Alarms[0] = {6, 0};
  AlarmTable.Alarms[1] = {0x40 | 12, 15};
  Show(form, [this](TAlarmSchedule& f) {
    f.AlarmListBox->setCurrentRow(1);
    ScriptAlarmEdit(ui, QTime(12, 15), QTime(13, 0), false, false);
    f.EditBtn->click();
    // The row is selected again before the second edit.
    f.AlarmListBox->setCurrentRow(1);
    ScriptAlarmEdit(ui, QTime(12, 15), QTime(14, 45), false, true);
    f.EditBtn->click();
  });
  EXPECT_EQ(AlarmTable.Count, 2);
  EXPECT_EQ(AlarmTable.Alarms[0].Hour, 6);
  EXPECT_EQ(AlarmTable.Alarms[1].Hour, 14);
  EXPECT_EQ(AlarmTable.Alarms[1].Minute, 45);
}

// The list shows only kMaxAlarms entries, and Add stays disabled. After a delete, Count becomes
// the nine entries left rather than 199.
TEST_F(InitDialogs, AnAlarmCountBeyondTheTableListsTheTableOnly) {
  TAlarmSchedule& form = AlarmSchedule();
  FillAlarms(200);
  Show(form, [](TAlarmSchedule& f) {
    EXPECT_EQ(f.AlarmListBox->count(), kMaxAlarms);
    EXPECT_FALSE(f.AddBtn->isEnabled());
    f.AlarmListBox->setCurrentRow(9);
    f.DeleteBtn->click();
  });
  EXPECT_EQ(AlarmTable.Count, 9);
}

// --- reaction-test settings -----------------------------------------------------------

TEST_F(InitDialogs, PvtFormShowsTheSettingsAndMapsTheTrialLength) {
  // The trial-length code selects the combo entry: 6→0, 12→1, 18→2, 30→3, 60→4. An unlisted code
  // such as 7 falls back to index 0. The other fields show the stored settings.
  TPVTForm& form = PVTForm();
  EXPECT_EQ(form.windowTitle(), "PVT Form");
  struct Case {
    std::uint8_t code;
    int index;
  };
  for (const Case& c : {Case{6, 0}, Case{12, 1}, Case{18, 2}, Case{30, 3}, Case{60, 4}, Case{7, 0}}) {
    PvtSettings.TrialLengthCode = c.code;
    Show(form, [&](TPVTForm& f) {
      EXPECT_EQ(f.Edit1->text(), "Demo");
      EXPECT_EQ(f.Edit2->text(), "KVX");
      EXPECT_EQ(f.Edit5->text(), "KVX");
      EXPECT_EQ(f.Edit6->displayText(), "1234");
      EXPECT_EQ(f.SpinEdit1->value(), 2);
      EXPECT_EQ(f.SpinEdit2->value(), 10);
      EXPECT_EQ(f.ComboBox1->currentIndex(), c.index) << int(c.code);
      f.CancelBtn->click();
    });
  }
}

// OK cuts the study name to 8 characters, upper-cases both initials and maps index 4 back to code
// 60. Hand and Task become 'R' and 'V', whatever they were before.
TEST_F(InitDialogs, PvtOkStoresTheEntries) {
  TPVTForm& form = PVTForm();
  PvtSettings.Hand = 'L';
  const int result = Show(form, [](TPVTForm& f) {
    f.Edit1->setText("Sleep lab");
    f.Edit2->setText("abc");
    f.Edit5->setText("xy");
    f.Edit6->setText("0042");
    f.SpinEdit1->setValue(3);
    f.SpinEdit2->setValue(12);
    f.ComboBox1->setCurrentIndex(4);
    f.OKBtn->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(FieldText(PvtSettings.StudyName), "Sleep la");  // at most 8 characters
  EXPECT_EQ(FieldText(PvtSettings.ExperimenterInitials), "ABC");
  EXPECT_EQ(FieldText(PvtSettings.SubjectInitials), "XY");
  EXPECT_EQ(FieldText(PvtSettings.SubjectIdNumber), "0042");
  EXPECT_EQ(PvtSettings.MinInterval, 3);
  EXPECT_EQ(PvtSettings.MaxInterval, 12);
  EXPECT_EQ(PvtSettings.TrialLengthCode, 60);
  EXPECT_EQ(PvtSettings.Hand, 'R');
  EXPECT_EQ(PvtSettings.Task, 'V');
}

// Entries are checked in order: ID, subject, experimenter, then study. Each missing one gives a
// warning and mrNone, but every entry before it has already been stored. The ID "12" is kept as
// "12__", with the mask's placeholders.
TEST_F(InitDialogs, PvtOkRefusesTheFirstMissingEntryButKeepsWhatWasTyped) {
  TPVTForm& form = PVTForm();
  struct Case {
    const char* id;
    const char* subject;
    const char* experimenter;
    const char* study;
    const char* message;
  };
  const Case cases[] = {
      {"", "", "", "", "Please enter the Subject ID."},
      {"12", "", "", "", "Please enter the Subject's initials."},
      {"12", "AB", "", "", "Please enter the Experimenter's initials."},
      {"12", "AB", "CD", "", "Please enter the Study."},
  };
  for (const Case& c : cases) {
    const int result = Show(form, [&](TPVTForm& f) {
      ui.expectMessage(c.message);
      f.Edit6->setText(c.id);
      f.Edit5->setText(c.subject);
      f.Edit2->setText(c.experimenter);
      f.Edit1->setText(c.study);
      f.OKBtn->click();
    });
    EXPECT_EQ(result, mrNone) << c.message;
    EXPECT_EQ(ui.messages.back().kind, MessageKind::Warning);
  }
  EXPECT_EQ(FieldText(PvtSettings.SubjectIdNumber), "12__");
  EXPECT_EQ(FieldText(PvtSettings.ExperimenterInitials), "CD");
}

TEST_F(InitDialogs, PvtCancelKeepsTheSettings) {
  // Cancel leaves the stored settings as they were, whatever was typed.
  const PvtSettingsRecord before = PvtSettings;
  Show(PVTForm(), [](TPVTForm& f) {
    f.Edit1->setText("Other");
    f.CancelBtn->click();
  });
  EXPECT_EQ(FieldText(PvtSettings.StudyName), FieldText(before.StudyName));
}

// --- completion -----------------------------------------------------------------------

TEST_F(InitDialogs, InitCompleteSetsDialogContinue) {
  // AnotherBtn sets DialogContinue to 1, Finish sets it to 0, and Esc also sets 0, even when it
  // was 1.
  TInitComplete& form = InitComplete();
  EXPECT_EQ(form.windowTitle(), "Initialization Complete");
  EXPECT_EQ(form.Label1->text(), "Initialization was successful.  ");
  Show(form, [](TInitComplete& f) { f.AnotherBtn->click(); });
  EXPECT_EQ(DialogContinue, 1);
  Show(form, [](TInitComplete& f) { f.FinishBtn->click(); });
  EXPECT_EQ(DialogContinue, 0);
  DialogContinue = 1;
  Show(form, [](TInitComplete& f) { f.reject(); });
  EXPECT_EQ(DialogContinue, 0);
}

// --- repeated ID ----------------------------------------------------------------------

TEST_F(InitDialogs, RepeatIdBuildsTheIdOfEachType) {
  // IDText is 32 bytes: the type byte, then the entry, then zero fill. Type 1 holds free text
  // under the caption "ID", and type 2 name text under "Name". Type 3 holds the number padded with
  // leading zeros to four digits ("12"→"0012"). Type 4 holds the padded number followed by the
  // text. An unknown type such as 0 is stored as type 1 free text.
  TinitrepeatID& form = initrepeatID();
  EXPECT_EQ(form.windowTitle(), "Enter ID");
  struct Case {
    std::uint8_t layout;
    const char* number;
    const char* text;
    std::string id;
    bool numberShown, textShown;
    const char* textCaption;
  };
  const Case cases[] = {
      {1, "", "Subject 7", std::string("\x01Subject 7"), false, true, "ID"},
      {2, "", "Jane Doe", std::string("\x02Jane Doe"), false, true, "Name"},
      {3, "12", "", std::string("\x03" "0012"), true, false, nullptr},
      {3, "1234", "", std::string("\x03" "1234"), true, false, nullptr},
      {3, "", "", std::string("\x03"), true, false, nullptr},  // no entry required
      {4, "7", "Doe", std::string("\x04" "0007Doe"), true, true, "Name"},
      {0, "", "Kept", std::string("\x01Kept"), false, true, "ID"},  // unknown type: free text
  };
  for (const Case& c : cases) {
    AppSettings.SubjectIdType = c.layout;
    // DialogContinue is cleared so each case proves that Initialize sets it to 1.
    DialogContinue = 0;
    const int result = Show(form, [&](TinitrepeatID& f) {
      // Each showing starts with an empty number mask and empty text, whatever was entered before.
      EXPECT_EQ(f.MaskEdit2->displayText(), "____");
      EXPECT_TRUE(f.sEdit1->text().isEmpty());
      EXPECT_EQ(f.MaskEdit2->isVisibleTo(&f), c.numberShown);
      EXPECT_EQ(f.sEdit1->isVisibleTo(&f), c.textShown);
      if (c.textCaption) {
        EXPECT_EQ(f.Label1->text(), c.textCaption);
      }
      f.MaskEdit2->setText(c.number);
      f.sEdit1->setText(c.text);
      f.InitBtn->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(DialogContinue, 1);
    // All 32 bytes are compared, so the zero fill after the entry is checked too.
    EXPECT_EQ(std::string(form.IDText, sizeof form.IDText), c.id + std::string(32 - c.id.size(), '\0'))
        << int(c.layout) << " " << c.number << " " << c.text;
  }
}

// Text longer than the field is cut to fill it exactly, leaving no terminator: 1 type byte + 31
// characters for type 1, and 1 + 4 digits + 27 characters for type 4.
TEST_F(InitDialogs, RepeatIdTextFillsTheWholeField) {
  TinitrepeatID& form = initrepeatID();
  const std::string longText(40, 'x');
  for (std::uint8_t layout : {std::uint8_t{1}, std::uint8_t{4}}) {
    AppSettings.SubjectIdType = layout;
    Show(form, [&](TinitrepeatID& f) {
      f.MaskEdit2->setText("1234");
      f.sEdit1->setText(QString::fromStdString(longText));
      f.InitBtn->click();
    });
    const std::string expected = layout == 1 ? "\x01" + std::string(31, 'x') : "\x04" "1234" + std::string(27, 'x');
    EXPECT_EQ(std::string(form.IDText, sizeof form.IDText), expected);
  }
}

// With 0x80 set, an empty part is refused with "Entry Required" (caption "Error") and mrNone.
// Types 0x81 and 0x82 need text; 0x83 needs the number even when text is given; 0x84 needs both.
TEST_F(InitDialogs, RepeatIdWithEntryRequiredRefusesAnEmptyPart) {
  TinitrepeatID& form = initrepeatID();
  struct Case {
    std::uint8_t layout;
    const char* number;
    const char* text;
  };
  for (const Case& c : {Case{0x81, "", ""}, Case{0x82, "", ""}, Case{0x83, "", "ignored"}, Case{0x84, "12", ""},
                        Case{0x84, "", "Doe"}}) {
    AppSettings.SubjectIdType = c.layout;
    const int result = Show(form, [&](TinitrepeatID& f) {
      ui.expectMessage("Entry Required");
      f.MaskEdit2->setText(c.number);
      f.sEdit1->setText(c.text);
      f.InitBtn->click();
    });
    EXPECT_EQ(result, mrNone) << int(c.layout);
    EXPECT_EQ(ui.messages.back().caption, "Error");
  }
  AppSettings.SubjectIdType = 0x84;
  // With both parts filled, 0x84 is accepted.
  EXPECT_EQ(Show(form,
                                [](TinitrepeatID& f) {
                                  f.MaskEdit2->setText("12");
                                  f.sEdit1->setText("Doe");
                                  f.InitBtn->click();
                                }),
            mrOk);
}

TEST_F(InitDialogs, RepeatIdCancelAndEscapeClearDialogContinue) {
  TinitrepeatID& form = initrepeatID();
  DialogContinue = 1;
  EXPECT_EQ(Show(form, [](TinitrepeatID& f) { f.CancelBtn->click(); }), mrCancel);
  EXPECT_EQ(DialogContinue, 0);
  // A refused Initialize has already set the flag; closing the window afterwards declines.
  AppSettings.SubjectIdType = 0x81;
  Show(form, [this](TinitrepeatID& f) {
    ui.expectMessage("Entry Required");
    f.InitBtn->click();
    f.reject();
  });
  EXPECT_EQ(DialogContinue, 0);
}

// --- customer subject number ----------------------------------------------------------

TEST_F(InitDialogs, CustomerSubjectNumberNeedsItsFirstDigit) {
  // Showing the form clears InitWarningAccepted and SubjectNumber. An empty entry is refused with
  // "Invalid Subject Number", yet SubjectNumber then holds the mask's "____". "0815" is accepted
  // and sets the flag to 1, and Esc clears it again.
  Tcorvaform& form = corvaform();
  EXPECT_EQ(form.windowTitle(), "Enter Subject ID");
  InitWarningAccepted = 1;
  int result = Show(form, [this](Tcorvaform& f) {
    ui.expectMessage("Invalid Subject Number");
    EXPECT_EQ(InitWarningAccepted, 0);
    EXPECT_STREQ(f.SubjectNumber, "");
    f.MaskEdit1->setText("");
    f.OKBtn->click();
  });
  EXPECT_EQ(result, mrNone);
  EXPECT_EQ(ui.messages.back().caption, "Error");
  EXPECT_STREQ(form.SubjectNumber, "____");
  EXPECT_EQ(InitWarningAccepted, 0);

  result = Show(form, [](Tcorvaform& f) {
    f.MaskEdit1->setText("0815");
    f.OKBtn->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_STREQ(form.SubjectNumber, "0815");
  EXPECT_EQ(InitWarningAccepted, 1);

  Show(form, [](Tcorvaform& f) { f.reject(); });
  EXPECT_EQ(InitWarningAccepted, 0);
}

// --- windows without effect -----------------------------------------------------------

TEST_F(InitDialogs, WindowsWithoutEffectOnlyClose) {
  // The header is copied so the end can check that the time-and-date window leaves ModeFlags
  // untouched. Its OK returns mrNone and its Cancel returns mrCancel; the events window lists
  // fixed entries and only closes.
  const RecorderHeaderRecord header = RecorderHeader;
  TMultipleChoiceEvents& events = MultipleChoiceEvents();
  EXPECT_EQ(events.windowTitle(), "Multiple Choice Events");
  EXPECT_EQ(events.EventTimes->item(2)->text(), "22:35");
  EXPECT_EQ(events.PickList->item(0)->text(), "shower");
  EXPECT_EQ(Show(events, [](TMultipleChoiceEvents& f) { f.OKBtn->click(); }), mrOk);

  TSetCurrentTimeDateForm& setTime = SetCurrentTimeDateForm();
  EXPECT_EQ(setTime.windowTitle(), "Set Current Time and Date");
  EXPECT_EQ(Show(setTime, [](TSetCurrentTimeDateForm& f) { f.OKBtn->click(); }), mrNone);
  EXPECT_EQ(Show(setTime, [](TSetCurrentTimeDateForm& f) { f.CancelBtn->click(); }),
            mrCancel);
  EXPECT_EQ(RecorderHeader.ModeFlags, header.ModeFlags);
}

}  // namespace
}  // namespace lt
