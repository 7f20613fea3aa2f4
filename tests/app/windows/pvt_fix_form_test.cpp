/*
 * Checks the form that moves a chosen moment back by a fixed correction span and shows the result
 * as date and time texts; OK only fills the texts, while Cancel closes the dialog.
 */
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "app/windows/pvt_fix_form.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

TEST(PvtFixForm, MovesTheMomentBackByTheCorrectionSpan) {
  struct Case {
    QDateTime moment;
    const char* date;
    const char* time;
  };
  // Worked span: 2013-01-19 10:52 minus 46 days 22:35 is 2012-12-03 12:17, and 1980-01-01 plus the
  // same span is 1980-02-16 22:35; dates read MM/dd/yy.
  const Case cases[] = {
      {{{2013, 1, 19}, {10, 52, 0}}, "12/03/12", "12:17:00"},
      {{{2013, 2, 1}, {0, 0, 0}}, "12/16/12", "01:25:00"},
      // Exactly the span after the start of the recorder time base.
      {{{1980, 2, 16}, {22, 35, 0}}, "01/01/80", "00:00:00"},
      // Less than the span after it: before 1980, which the texts show as "Error".
      {{{1980, 2, 16}, {22, 34, 59}}, "Error", "Error"},
      {{{1980, 1, 1}, {0, 0, 0}}, "Error", "Error"},
  };
  TPVTFixform form;
  EXPECT_EQ(form.windowTitle(), "PVTFixform");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment.toString().toStdString());
    form.sMonthCalendar1->setSelectedDate(c.moment.date());
    form.CurrentTimePicker->setTime(c.moment.time());
    form.OK->click();
    EXPECT_EQ(form.Edit1->text(), c.date);
    EXPECT_EQ(form.Edit2->text(), c.time);
  }
}

// OK leaves the result at mrNone while the dialog stays open; Cancel closes it with mrCancel,
// which ShowModal returns.
TEST(PvtFixForm, OkLeavesTheWindowOpenAndCancelClosesIt) {
  TPVTFixform form;
  test::ScriptedUi ui;
  ui.expectModal("TPVTFixform", [&](QDialog& shown) {
    form.OK->click();
    EXPECT_EQ(shown.result(), mrNone);
    form.Cancel->click();
    return shown.result();
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

}  // namespace
}  // namespace lt
