/*
 * Checks conversion between recorder seconds, counted from midnight at the start of 1980, and
 * calendar fields and MM/DD/YY texts, both ways through a parameter table. It also covers the leap
 * rule, fields outside their ranges, counts too large to show, and texts held to fixed-size
 * buffers.
 */
#include <gtest/gtest.h>

#include "recordings/recorder_time.h"

namespace lt {
namespace {

struct CalendarCase {
  std::uint32_t seconds;
  int month, day, year, hour, minute, second;
  const char* text;
};

// gtest prints a failing parameter through PrintTo, showing its seconds and expected text.
void PrintTo(const CalendarCase& c, std::ostream* out) { *out << c.seconds << " " << c.text; }

class RecorderTimeCalendar : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(RecorderTimeCalendar, ConvertsBothWaysAndPrints) {
  const CalendarCase& c = GetParam();
  EXPECT_EQ(DateTimeToSeconds(c.hour, c.minute, c.second, c.day, c.month, c.year), c.seconds);
  int month, day, year, hour, minute, second;
  SecondsToDateTime(c.seconds, month, day, year, hour, minute, second);
  EXPECT_EQ(month, c.month);
  EXPECT_EQ(day, c.day);
  EXPECT_EQ(year, c.year);
  EXPECT_EQ(hour, c.hour);
  EXPECT_EQ(minute, c.minute);
  EXPECT_EQ(second, c.second);
  EXPECT_EQ(SecondsToDateTimeString(c.seconds), c.text);
}

// 5,184,000 s is 60 days, which lands on 1 March since 1980's January and February hold 31 and 29
// days; 31,622,400 s is 366 days. 2,147,483,647 is the largest count below 2^31 and still
// converts.
INSTANTIATE_TEST_SUITE_P(
    Table, RecorderTimeCalendar,
    ::testing::Values(CalendarCase{0, 1, 1, 1980, 0, 0, 0, "01/01/80 00:00:00"},
                      CalendarCase{31'622'399, 12, 31, 1980, 23, 59, 59, "12/31/80 23:59:59"},
                      CalendarCase{31'622'400, 1, 1, 1981, 0, 0, 0, "01/01/81 00:00:00"},
                      CalendarCase{5'184'000, 3, 1, 1980, 0, 0, 0, "03/01/80 00:00:00"},
                      CalendarCase{1'262'304'000, 1, 1, 2020, 0, 0, 0, "01/01/20 00:00:00"},
                      CalendarCase{1'393'677'015, 2, 29, 2024, 12, 30, 15, "02/29/24 12:30:15"},
                      CalendarCase{631'152'000, 1, 1, 2000, 0, 0, 0, "01/01/00 00:00:00"},
                      CalendarCase{2'147'483'647, 1, 19, 2048, 3, 14, 7, "01/19/48 03:14:07"}));

// 2100 counts as leap here, so its 29 February exists and the year holds 366 days.
TEST(RecorderTime, EveryYearDivisibleByFourIsALeapYear) {
  EXPECT_EQ(IsLeapYear(1980), 1);
  EXPECT_EQ(IsLeapYear(2100), 1);
  EXPECT_EQ(IsLeapYear(1981), 0);
  EXPECT_EQ(DayOfYear(1, 3, 1980), 61);
  EXPECT_EQ(DayOfYear(1, 3, 1981), 60);
  EXPECT_EQ(DayOfYear(29, 2, 2100), 60);
  EXPECT_EQ(DayOfYear(1, 3, 2100), 61);
  EXPECT_EQ(DateTimeToSeconds(0, 0, 0, 1, 3, 2100) - DateTimeToSeconds(0, 0, 0, 28, 2, 2100), 2u * 86400u);
  EXPECT_EQ(DateTimeToSeconds(0, 0, 0, 1, 1, 2101) - DateTimeToSeconds(0, 0, 0, 1, 1, 2100), 366u * 86400u);
}

TEST(RecorderTime, YearsBefore1980AddNoWholeYears) {
  // Day 2 adds one day and 1:02:03 adds 3,723 s, while 1979 adds nothing; in 1975 January and
  // February give 59 days.
  EXPECT_EQ(DateTimeToSeconds(1, 2, 3, 2, 1, 1979), 86400u + 3723u);
  EXPECT_EQ(DateTimeToSeconds(0, 0, 0, 1, 3, 1975), 59u * 86400u);
}

TEST(RecorderTime, OutOfRangeFieldsAreAddedAsTheyAre) {
  EXPECT_EQ(DateTimeToSeconds(0, 75, 0, 1, 1, 1980), 4500u);
  // A second of -1 wraps the unsigned count to 0xFFFFFFFF.
  EXPECT_EQ(DateTimeToSeconds(0, 0, -1, 1, 1, 1980), 0xFFFFFFFFu);
  // A month past December is a month of the next year, not a read past the month table.
  EXPECT_EQ(DateTimeToSeconds(0, 0, 0, 1, 13, 2020), DateTimeToSeconds(0, 0, 0, 1, 1, 2021));
  EXPECT_EQ(DateTimeToSeconds(0, 0, 0, 1, 0, 2021), DateTimeToSeconds(0, 0, 0, 1, 12, 2020));
  // DayOfYear keeps month 99 at December and a negative month adds no months, unlike
  // DateTimeToSeconds, which carries month 13 into the next year.
  EXPECT_EQ(DayOfYear(5, 99, 2021), DayOfYear(5, 12, 2021));
  EXPECT_EQ(DayOfYear(5, -3, 2021), 5);
}

TEST(RecorderTime, CountsOf2To31AndAboveAreErrors) {
  // Counts of 2^31 or more format as Error, once for each part of the text.
  EXPECT_EQ(SecondsToDateString(0x80000000u), "Error");
  EXPECT_EQ(SecondsToTimeString(0xFFFFFFFFu), "Error");
  EXPECT_EQ(SecondsToDateTimeString(0x80000000u), "Error Error");
}

TEST(RecorderTime, TextsTurnBlanksIntoZerosAndStayInTheirBuffers) {
  char date[kDateTextSize];
  FormatDate(3, 7, 2021, date);
  EXPECT_STREQ(date, "03/07/21");
  char time[kTimeTextSize];
  FormatTime(9, 5, 0, time);
  EXPECT_STREQ(time, "09:05:00");
  // Fields wider than two digits are cut at the buffer's end, never written past it.
  char wide[kDateTextSize + 4] = "xxxxxxxxxxxx";
  FormatDate(123456, 7, 2021, wide);
  EXPECT_EQ(std::string(wide), "123456/0");
  EXPECT_EQ(wide[kDateTextSize], 'x');
  // Each blank becomes '0' in place.
  char blanks[] = " 1 2 ";
  BlanksToZeros(blanks);
  EXPECT_STREQ(blanks, "01020");
}

}  // namespace
}  // namespace lt
