#pragma once
// Steps of date-time axes: the table of label steps, finding and growing a step,
// stepping a date by calendar months and years, and rounding a date to a step.

#include <string>

#include "charting/utils/date_time.h"

namespace lt {

enum TDateTimeStep {
  dtOneMicroSecond, dtOneMillisecond, dtOneSecond, dtFiveSeconds, dtTenSeconds,
  dtFifteenSeconds, dtThirtySeconds, dtOneMinute, dtFiveMinutes, dtTenMinutes,
  dtFifteenMinutes, dtThirtyMinutes, dtOneHour, dtTwoHours, dtSixHours, dtTwelveHours,
  dtOneDay, dtTwoDays, dtThreeDays, dtOneWeek, dtHalfMonth, dtOneMonth, dtTwoMonths,
  dtThreeMonths, dtFourMonths, dtSixMonths, dtOneYear, dtNone
};

// Length of each step in days.
extern const double DateTimeStep[dtNone + 1];

// The step whose length is StepValue (within a microsecond); dtNone when none is.
TDateTimeStep FindDateTimeStep(double StepValue);
// The table entry above the largest entry not greater than AStep: 45 seconds gives one
// minute, one minute gives five, 182 days and more give 365. Below a microsecond: one
// microsecond.
double NextDateTimeStep(double AStep);
// The short date format for steps of more than a day, else the short time format.
std::string DateTimeDefaultFormat(double AStep);

// Moves Value one step forward (Increment) or back. Without IsDateTime by AnIncrement,
// both taken at 15 significant digits; with IsDateTime and a step shorter than half a
// month (or dtNone) by AnIncrement as it is.
// With IsDateTime: half months walk the 1st and the 15th, month steps go to the first
// of the month n months on, year steps keep day and month (29 February becomes the
// 28th in a common year) and repeat until AnIncrement is covered. The time of day is
// dropped when the date is re-encoded.
void VodDateTimeIncrement(bool IsDateTime, bool Increment, double& Value, double AnIncrement,
                          TDateTimeStep tmpWhichDateTime);

// ADate rounded to the start of its step: whole days (ties to even), two and three days,
// weeks starting on day numbers 2 modulo 7, the 1st or 15th, the first of the month,
// 1 January. 0 and steps shorter than a day leave the date as it is.
TDateTime VodRoundDate(TDateTime ADate, TDateTimeStep AStep);

}  // namespace lt
