/*
 * Tests date and time helpers on day-count values, whose whole part is days from 30 December 1899
 * and whose fraction is the time of day. They cover encoding, decoding and validation, format
 * patterns, the table of axis steps and the searches over it, and stepping and rounding along
 * calendar steps. The tests that format text keep a ScopedFormatSettings in scope; with it, short
 * dates come month first and times use a 12-hour AM/PM pattern.
 */
#include <gtest/gtest.h>

#include "charting/utils/date_time.h"
#include "charting/utils/date_time_steps.h"
#include "platform/classes/exceptions.h"
#include "charting/utils/scoped_format_settings.h"

namespace lt {
namespace {

// One second as a fraction of a day of 86400 seconds.
constexpr double Second = 1.0 / 86400;

TEST(DateTime, DayCountsFrom1899_12_30) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  // The value is 2 because 30 and 31 December 1899 come before 1 January 1900.
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 3, 1), 36586);
  int y, m, d;
  DecodeDate(36586.75, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20000301);
  // -1.25 keeps day -1, so the date is 29 December 1899, not 28 December.
  DecodeDate(-1.25, y, m, d);  // whole days counted toward zero
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  // With the zero date a Saturday at 7, DayOfWeek counts from Sunday as 1.
  EXPECT_EQ(DayOfWeek(0), 7);  // a Saturday
}

TEST(DateTime, InvalidDatesAreRefused) {
  double value = 0;
  // 2023 is not a leap year, so TryEncodeDate fails without raising; EncodeDate raises
  // EConvertError for a bad month instead.
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, value));
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29, value));
  EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
  // and does.
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(DateTime, TimeOfDayToTheMillisecond) {
  int h, n, s, ms;
  // 0.5 is noon, and the 90.5 seconds added give one minute, 30 seconds and 500 milliseconds.
  DecodeTime(0.5 + 90.5 * Second, h, n, s, ms);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(s, 30);
  EXPECT_EQ(ms, 500);
}

TEST(FormatDateTime, Patterns) {
  test::ScopedFormatSettings us;
  // 7 March 2026 at 14:05:09.
  const double value = EncodeDate(2026, 3, 7) + (14 * 3600 + 5 * 60 + 9) * Second;
  const struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"d/m/yy", "7/3/26"},
      {"dd.mm.yyyy", "07.03.2026"},
      {"hh:nn:ss", "14:05:09"},
      {"h:m", "14:5"},  // m right after an hour means minutes
      {"hh:mm", "14:05"},
      {"mmm d, yyyy", "Mar 7, 2026"},
      {"dddd", "Saturday"},
      {"h:nn am/pm", "2:05 pm"},
      {"h:nn AMPM", "2:05 PM"},
      {"\"at\" hh", "at 14"},
      {"ddddd", "3/7/2026"},
      {"t", "2:05 PM"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, value), c.text) << c.format;
}

TEST(DateTimeSteps, TableAndSearch) {
  // DateTimeStep holds each step's length in days; dtNone holds 1.
  EXPECT_DOUBLE_EQ(DateTimeStep[dtOneSecond], Second);
  EXPECT_DOUBLE_EQ(DateTimeStep[dtSixMonths], 182);
  EXPECT_DOUBLE_EQ(DateTimeStep[dtNone], 1);
  // FindDateTimeStep maps a length to its step; 4 days matches no step and gives dtNone.
  EXPECT_EQ(FindDateTimeStep(30 * 60 * Second), dtThirtyMinutes);
  EXPECT_EQ(FindDateTimeStep(365), dtOneYear);
  EXPECT_EQ(FindDateTimeStep(1), dtOneDay);
  EXPECT_EQ(FindDateTimeStep(4), dtNone);
  const struct {
    double step, next;
  } cases[] = {
      {45 * Second, 60 * Second}, {60 * Second, 300 * Second}, {182, 365}, {400, 365}, {1.5, 2}, {1e-12, DateTimeStep[dtOneMicroSecond]},
  };
  // NextDateTimeStep gives the next longer step in the table: 45 seconds gives one minute, and one
  // minute gives five minutes. A value above the longest step stays at one year, and a value below
  // the shortest gives one microsecond.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NextDateTimeStep(c.step), c.next) << c.step;
}

TEST(DateTimeSteps, DefaultFormatByStep) {
  test::ScopedFormatSettings us;
  // A two-day step gets the short date pattern, and a one-day step gets the time pattern.
  EXPECT_EQ(DateTimeDefaultFormat(2), "m/d/yyyy");
  EXPECT_EQ(DateTimeDefaultFormat(1), "h:nn AMPM");
}

double Date(int y, int m, int d) { return EncodeDate(y, m, d); }

TEST(VodDateTimeIncrement, CalendarSteps) {
  // As dates, month-based steps snap to the start of a month, or to the 1st or 15th for half
  // months. For example, going back from 31 March lands on 1 February, and going forward two
  // months from 10 November lands on 1 January. Year steps keep the day and month, and an
  // increment of 730 moves two years; 29 February becomes 28 February in a year without it.
  const struct {
    double from;
    bool forward;
    TDateTimeStep step;
    double increment;
    double to;
  } cases[] = {
      {Date(2026, 3, 31), false, dtOneMonth, 30, Date(2026, 2, 1)},
      {Date(2026, 3, 31), false, dtHalfMonth, 15, Date(2026, 3, 15)},
      {Date(2026, 3, 20), false, dtHalfMonth, 15, Date(2026, 3, 15)},
      {Date(2026, 3, 15), false, dtHalfMonth, 15, Date(2026, 3, 1)},
      {Date(2026, 3, 1), false, dtHalfMonth, 15, Date(2026, 2, 15)},
      {Date(2026, 1, 1), false, dtHalfMonth, 15, Date(2025, 12, 15)},  // wraps into the year before
      {Date(2026, 3, 1), true, dtHalfMonth, 15, Date(2026, 3, 15)},
      {Date(2026, 12, 15), true, dtHalfMonth, 15, Date(2027, 1, 1)},
      {Date(2026, 3, 10), false, dtThreeMonths, 90, Date(2025, 12, 1)},
      {Date(2026, 11, 10), true, dtTwoMonths, 60, Date(2027, 1, 1)},
      {Date(2026, 6, 5), true, dtSixMonths, 182, Date(2026, 12, 1)},
      {Date(2024, 2, 29), true, dtOneYear, 365, Date(2025, 2, 28)},  // no 29 February in 2025
      {Date(2020, 5, 6), true, dtOneYear, 730, Date(2022, 5, 6)},
      {Date(2020, 5, 6), false, dtOneYear, 365, Date(2019, 5, 6)},
  };
  for (const auto& c : cases) {
    double value = c.from;
    // The first argument marks the value as a date, which turns on the calendar rules.
    VodDateTimeIncrement(true, c.forward, value, c.increment, c.step);
    EXPECT_EQ(value, c.to) << c.from << " step " << c.step;
  }
}

TEST(VodDateTimeIncrement, PlainStepsAddTheIncrementWithoutDrift) {
  double value = 0;
  // Ten steps of 0.1 must land exactly on 1.0, which plain repeated double addition of 0.1 misses
  // by one unit in the last place.
  for (int i = 0; i < 10; ++i) VodDateTimeIncrement(false, true, value, 0.1, dtNone);
  EXPECT_EQ(value, 1.0);
  value = Date(2026, 3, 31);
  VodDateTimeIncrement(true, false, value, 0.25, dtSixHours);  // shorter than half a month
  EXPECT_EQ(value, Date(2026, 3, 31) - 0.25);
}

TEST(VodDateTimeIncrement, ShortStepsOfDatesAreNotCutTo15Digits) {
  // 15 significant digits of a day count in this century end at about 9 microseconds.
  const double microsecond = DateTimeStep[dtOneMicroSecond];
  double value = Date(2026, 3, 7);
  // Each result must equal the plain double sum bit for bit, both with the dtOneMicroSecond step
  // and with dtNone.
  for (int i = 0; i < 2; ++i) VodDateTimeIncrement(true, true, value, microsecond, dtOneMicroSecond);
  EXPECT_EQ(value, Date(2026, 3, 7) + microsecond + microsecond);
  value = Date(2026, 3, 7);
  VodDateTimeIncrement(true, true, value, microsecond, dtNone);
  EXPECT_EQ(value, Date(2026, 3, 7) + microsecond);
}

TEST(VodDateTimeIncrement, HugeYearIncrementsEndAtTheLastYear) {
  double value = Date(2020, 1, 1);
  // An increment of 1e300 days is far beyond any int count of years; the result stops at 1 January
  // 9999, keeping the day and month.
  VodDateTimeIncrement(true, true, value, 1e300, dtOneYear);
  EXPECT_EQ(value, Date(9999, 1, 1));
}

TEST(VodRoundDate, RoundsToTheStartOfTheStep) {
  // 17 March 2026 at 18:00.
  const double march17 = Date(2026, 3, 17) + 0.75;
  const struct {
    double date;
    TDateTimeStep step;
    double rounded;
  } cases[] = {
      {march17, dtHalfMonth, Date(2026, 3, 15)},
      {Date(2026, 3, 14), dtHalfMonth, Date(2026, 3, 1)},
      {march17, dtOneYear, Date(2026, 1, 1)},
      {march17, dtFourMonths, Date(2026, 3, 1)},
      {10.5, dtOneDay, 10},  // ties to even
      {11.5, dtOneDay, 12},
      {11, dtTwoDays, 12},
      {10, dtThreeDays, 9},
      {12, dtOneWeek, 9},
      {0, dtOneYear, 0},
      {march17, dtSixHours, march17},
  };
  for (const auto& c : cases) EXPECT_EQ(VodRoundDate(c.date, c.step), c.rounded) << c.date << " step " << c.step;
}

}  // namespace
}  // namespace lt
