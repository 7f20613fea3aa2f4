#pragma once
// The locale that the chart library formats numbers and dates with: one settings object
// for the whole program, filled from the user's locale at start-up and replaceable (tests
// set a fixed one). The C library's locale is never consulted.

#include <array>
#include <string>

namespace lt {

struct TFormatSettings {
  std::string ThousandSeparator = ",";
  std::string DecimalSeparator = ".";
  std::string DateSeparator = "/";
  std::string TimeSeparator = ":";
  // Date-time patterns in the FormatDateTime notation (d m y for dates, h n s for times).
  std::string ShortDateFormat = "m/d/yyyy";
  std::string LongDateFormat = "dddd, mmmm d, yyyy";
  std::string ShortTimeFormat = "h:nn AMPM";
  std::string LongTimeFormat = "h:nn:ss AMPM";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  // Sunday first.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
};

// The settings in force; at first those of the user's locale.
TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& Settings);

// The settings of the user's locale as the system reports it.
TFormatSettings SystemFormatSettings();

}  // namespace lt
