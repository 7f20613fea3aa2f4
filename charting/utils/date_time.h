#pragma once
// Date-times of the chart library: days since 1899-12-30 with the time of day as the
// fraction (TDateTime), on the proleptic Gregorian calendar.

#include <string>

namespace lt {

using TDateTime = double;

// Leap years of the Gregorian calendar (the recorder time base has its own rule).
bool IsGregorianLeapYear(int Year);
int DaysInMonth(int Year, int Month);

// The date of a day count (the whole days of Value, counted toward zero).
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
// Hours, minutes, seconds and milliseconds of the fraction, rounded to the millisecond.
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
// False for a date that does not exist (month 13, 29 February of a common year ...).
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result);
// The day count of a date that exists; EConvertError "Invalid argument to date encode"
// otherwise.
TDateTime EncodeDate(int Year, int Month, int Day);
// 1 Sunday .. 7 Saturday.
int DayOfWeek(TDateTime Value);

// Formats Value with a date-time pattern, with the names and separators of
// FormatSettings:
//   d dd ddd dddd   day, two-digit day, short and long day name
//   ddddd dddddd    short and long date format;  c  short date and long time
//   m mm mmm mmmm   month (minutes right after h or hh), two digits, short and long name
//   yy yyyy         year in two or four digits
//   h hh n nn s ss  hour, minute, second (one or two digits); z zzz milliseconds
//   t tt            short and long time format
//   am/pm a/p ampm  the 12-hour clock with that marker
//   /  :            the locale's date and time separators;  "text" 'text'  as is
std::string FormatDateTime(const std::string& Format, TDateTime Value);

}  // namespace lt
