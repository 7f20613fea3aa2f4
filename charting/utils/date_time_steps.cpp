/*
 * Computes steps of date-time axes: a table of step lengths in days indexed by TDateTimeStep,
 * lookups in it, moving a value by one step and rounding a date onto step boundaries. Steps of
 * half a month and longer decode the date, change year, month or day, and re-encode it through
 * Encode, which clamps the year and shortens days the month lacks.
 */
#include "charting/utils/date_time_steps.h"

#include <cmath>
#include <cstdint>

#include "charting/utils/format_settings.h"
#include "charting/utils/number_format.h"

namespace lt {

namespace {

constexpr double OneSecond = 1.0 / 86400.0;
constexpr double OneMinute = 60.0 * OneSecond;
constexpr double OneHour = 60.0 * OneMinute;

// Whole multiples of a step as 64-bit integers; dates never come near their limits, the
// check keeps a wild value from overflowing.
bool Roundable(double Value) { return std::isfinite(Value) && std::fabs(Value) < 1e15; }

// Rounds to the nearest multiple under the current rounding mode, ties to even by default:
// RoundToMultiple(12.5, 1) gives 12.
double RoundToMultiple(double Value, double Step) {
  return Step * static_cast<double>(static_cast<std::int64_t>(std::nearbyint(Value / Step)));
}

// A day the month lacks falls back to its last day, so Encode(2023, 2, 29) gives 28 February 2023.
TDateTime Encode(int Year, int Month, int Day) {
  if (Year < 1) Year = 1;
  if (Year > 9999) Year = 9999;
  TDateTime result = 0;
  if (!TryEncodeDate(Year, Month, Day, result)) TryEncodeDate(Year, Month, DaysInMonth(Year, Month), result);
  return result;
}

}  // namespace

const double DateTimeStep[dtNone + 1] = {
    OneSecond / 1000000.0, OneSecond / 1000.0, OneSecond, 5 * OneSecond, 10 * OneSecond,
    15 * OneSecond, 30 * OneSecond, OneMinute, 5 * OneMinute, 10 * OneMinute,
    15 * OneMinute, 30 * OneMinute, OneHour, 2 * OneHour, 6 * OneHour, 12 * OneHour,
    1, 2, 3, 7, 15, 30, 60, 90, 120, 182, 365, 1};

// Searching from the year downward yields the longest step when several match; the dtNone entry is
// never compared.
TDateTimeStep FindDateTimeStep(double StepValue) {
  for (int s = dtOneYear; s >= dtOneMicroSecond; --s) {
    if (std::fabs(DateTimeStep[s] - StepValue) < DateTimeStep[dtOneMicroSecond])
      return static_cast<TDateTimeStep>(s);
  }
  return dtNone;
}

double NextDateTimeStep(double AStep) {
  // Starting at dtSixMonths keeps s + 1 at most dtOneYear, so 365 days is the largest result.
  for (int s = dtSixMonths; s >= dtOneMicroSecond; --s) {
    if (AStep >= DateTimeStep[s]) return DateTimeStep[s + 1];
  }
  return DateTimeStep[dtOneMicroSecond];
}

std::string DateTimeDefaultFormat(double AStep) {
  return AStep > 1 ? FormatSettings().ShortDateFormat : FormatSettings().ShortTimeFormat;
}

void VodDateTimeIncrement(bool IsDateTime, bool Increment, double& Value, double AnIncrement,
                          TDateTimeStep tmpWhichDateTime) {
  if (!IsDateTime) {
    const double v = RoundTo15Digits(Value), a = RoundTo15Digits(AnIncrement);
    Value = Increment ? v + a : v - a;
    return;
  }
  // Dates move by the plain step below half a month: 15 digits of a day count hold no
  // microseconds.
  if (tmpWhichDateTime < dtHalfMonth || tmpWhichDateTime > dtOneYear) {
    Value = Increment ? Value + AnIncrement : Value - AnIncrement;
    return;
  }
  int year, month, day;
  DecodeDate(Value, year, month, day);
  const double target = Increment ? Value + AnIncrement : Value - AnIncrement;
  // Borrows a year when needed: February back six months gives August of the year before.
  auto monthsBack = [&](int n) {
    if (n >= month) {
      --year;
      month = 12 - (n - month);
    } else {
      month -= n;
    }
  };
  switch (tmpWhichDateTime) {
    case dtHalfMonth:
      if (Increment) {
        // Forward, days 1 to 14 go to the 15th and later days to the 1st of next month; back, days
        // after the 15th go to it, days 2 to 15 to the 1st, and the 1st to the 15th of the month
        // before.
        if (day < 15) {
          day = 15;
        } else {
          day = 1;
          if (++month > 12) {
            month = 1;
            ++year;
          }
        }
      } else if (day > 15) {
        day = 15;
      } else if (day > 1) {
        day = 1;
      } else {
        monthsBack(1);
        day = 15;
      }
      Value = Encode(year, month, day);
      return;
    case dtOneYear: {
      // Repeats until AnIncrement is covered, within the calendar's years.
      do {
        year += Increment ? 1 : -1;
        Value = Encode(year, month, day);
      } while ((Increment ? Value < target : Value > target) && year > 1 && year < 9999);
      return;
    }
    default: {
      const int n = tmpWhichDateTime == dtOneMonth     ? 1
                    : tmpWhichDateTime == dtTwoMonths  ? 2
                    : tmpWhichDateTime == dtThreeMonths ? 3
                    : tmpWhichDateTime == dtFourMonths ? 4
                                                       : 6;
      if (Increment) {
        month += n;
        // November plus three months gives 14, which wraps to February of the next year.
        if (month > 12) {
          ++year;
          month -= 12;
        }
      } else {
        monthsBack(n);
      }
      Value = Encode(year, month, 1);
      return;
    }
  }
}

TDateTime VodRoundDate(TDateTime ADate, TDateTimeStep AStep) {
  // Infinite, NaN and huge values are returned as they are, keeping the 64-bit cast in
  // RoundToMultiple in range.
  if (ADate == 0 || !Roundable(ADate)) return ADate;
  int year, month, day;
  switch (AStep) {
    case dtOneDay: return RoundToMultiple(ADate, 1);
    case dtTwoDays: return RoundToMultiple(ADate, 2);
    case dtThreeDays: return RoundToMultiple(ADate, 3);
    // Rounds to the nearest boundary, not down: 12.9 becomes 16 and 10 becomes 9. Day 2 is Monday,
    // 1 January 1900, so weeks start on Mondays.
    case dtOneWeek: return RoundToMultiple(ADate - 2, 7) + 2;
    case dtHalfMonth:
      DecodeDate(ADate, year, month, day);
      return Encode(year, month, day >= 15 ? 15 : 1);
    case dtOneMonth:
    case dtTwoMonths:
    case dtThreeMonths:
    case dtFourMonths:
    case dtSixMonths:
      DecodeDate(ADate, year, month, day);
      return Encode(year, month, 1);
    case dtOneYear:
      DecodeDate(ADate, year, month, day);
      return Encode(year, 1, 1);
    default: return ADate;
  }
}

}  // namespace lt
