/*
 * Converts day counts to calendar dates and times of day through std::chrono, clamping to years 1
 * to 9999, and formats them from a pattern. FormatDateTime hands the pattern to AppendFormatted,
 * which decodes the date and time once, then reads the pattern token by token, taking names,
 * separators and nested patterns from FormatSettings. Nested date and time patterns are expanded
 * by calling AppendFormatted again one level deeper.
 */
#include "charting/utils/date_time.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/classes/exceptions.h"
#include "charting/utils/format_settings.h"

namespace lt {

namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr long long UnixEpochDays = 25569;

// Day counts of 0001-01-01 and 9999-12-31: values beyond them are taken as those ends.
constexpr double FirstDay = -693593, LastDay = 2958465;

// Whole days are counted toward zero before shifting to the Unix epoch: 25569.75 gives 1970-01-01
// and -0.5 gives day 0, 1899-12-30. Clamping first keeps the decoded year within 1 to 9999.
std::chrono::sys_days ToSysDays(TDateTime Value) {
  if (!(Value >= FirstDay)) Value = FirstDay;  // NaN too
  if (Value > LastDay) Value = LastDay;
  return std::chrono::sys_days{std::chrono::days{static_cast<long long>(std::trunc(Value)) - UnixEpochDays}};
}

std::string Pad(int Value, int Width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", Width, Value);
  return buffer;
}

// Word must be lower case, since only Text is folded; running off the end of Text counts as a
// mismatch.
bool StartsWithNoCase(const std::string& Text, std::size_t At, const char* Word) {
  for (std::size_t i = 0; Word[i]; ++i) {
    if (At + i >= Text.size() || std::tolower(static_cast<unsigned char>(Text[At + i])) != Word[i]) return false;
  }
  return true;
}

// Whether the pattern uses a 12-hour marker anywhere outside quotes.
bool UsesAmPm(const std::string& Format) {
  // Quoted text is skipped, so a quoted literal such as "am" does not switch hours to the 12-hour
  // clock.
  char quote = 0;
  for (std::size_t i = 0; i < Format.size(); ++i) {
    const char c = Format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (StartsWithNoCase(Format, i, "am/pm") || StartsWithNoCase(Format, i, "a/p") ||
               StartsWithNoCase(Format, i, "ampm")) {
      return true;
    }
  }
  return false;
}

void AppendFormatted(std::string& Out, const std::string& Format, TDateTime Value, int Depth) {
  const TFormatSettings& fs = FormatSettings();
  int year, month, day, hour, minute, second, msec;
  DecodeDate(Value, year, month, day);
  DecodeTime(Value, hour, minute, second, msec);
  // Known before the first token, since the hour usually precedes its marker: with a marker, hour
  // 0 shows as 12 and hour 13 as 1.
  const bool twelve = UsesAmPm(Format);
  const int shownHour = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
  bool lastWasHour = false;
  char quote = 0;
  std::size_t i = 0;
  // Counts the characters from i equal to c in either case, so "dddd" and "DDDD" are both a run of
  // four.
  auto run = [&](char c) {
    std::size_t n = 0;
    while (i + n < Format.size() && std::tolower(static_cast<unsigned char>(Format[i + n])) == c) ++n;
    return n;
  };
  while (i < Format.size()) {
    const char c = Format[i];
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (quote) {
      if (c == quote) quote = 0; else Out += c;
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      ++i;
      continue;
    }
    bool hourToken = false;
    // Runs of five or six d expand the short or long date pattern one level deeper; longer runs
    // act as six. From depth 2 on, nested patterns add nothing, so a pattern referring to itself
    // cannot recurse without end.
    if (lower == 'd') {
      const std::size_t n = run('d');
      if (n == 1) Out += std::to_string(day);
      else if (n == 2) Out += Pad(day, 2);
      else if (n == 3) Out += fs.ShortDayNames[DayOfWeek(Value) - 1];
      else if (n == 4) Out += fs.LongDayNames[DayOfWeek(Value) - 1];
      else if (Depth < 2) AppendFormatted(Out, n == 5 ? fs.ShortDateFormat : fs.LongDateFormat, Value, Depth + 1);
      i += n;
    } else if (lower == 'm') {
      const std::size_t n = run('m');
      // Right after an hour, m and mm mean minutes; mmm and longer stay month names even there.
      if (lastWasHour && n <= 2) {
        Out += n == 1 ? std::to_string(minute) : Pad(minute, 2);
      } else if (n == 1) Out += std::to_string(month);
      else if (n == 2) Out += Pad(month, 2);
      else if (n == 3) Out += fs.ShortMonthNames[month - 1];
      else Out += fs.LongMonthNames[month - 1];
      i += n;
    } else if (lower == 'y') {
      const std::size_t n = run('y');
      // yy keeps the last two digits (2024 gives 24); yyy and longer give four.
      Out += n <= 2 ? Pad(year % 100, 2) : Pad(year, 4);
      i += n;
    } else if (lower == 'h') {
      const std::size_t n = run('h');
      Out += n == 1 ? std::to_string(shownHour) : Pad(shownHour, 2);
      hourToken = true;
      i += n;
    } else if (lower == 'n') {
      const std::size_t n = run('n');
      Out += n == 1 ? std::to_string(minute) : Pad(minute, 2);
      i += n;
    } else if (lower == 's') {
      const std::size_t n = run('s');
      Out += n == 1 ? std::to_string(second) : Pad(second, 2);
      i += n;
    } else if (lower == 'z') {
      const std::size_t n = run('z');
      // Three or more z pad to three digits (7 gives 007); one or two give the plain number.
      Out += n >= 3 ? Pad(msec, 3) : std::to_string(msec);
      i += n;
    } else if (lower == 't') {
      const std::size_t n = run('t');
      if (Depth < 2) AppendFormatted(Out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, Value, Depth + 1);
      i += n;
    } else if (lower == 'c') {
      // The time part follows the short date only when the time of day, decoded to the
      // millisecond, is not midnight.
      if (Depth < 2) {
        AppendFormatted(Out, fs.ShortDateFormat, Value, Depth + 1);
        if (hour || minute || second || msec) {
          Out += ' ';
          AppendFormatted(Out, fs.LongTimeFormat, Value, Depth + 1);
        }
      }
      ++i;
    } else if (StartsWithNoCase(Format, i, "am/pm")) {
      // Only the first letter's case matters: "AM/PM" and "Am/pm" give upper case, "am/pm" lower.
      Out += hour < 12 ? (c == 'A' ? "AM" : "am") : (c == 'A' ? "PM" : "pm");
      i += 5;
    } else if (StartsWithNoCase(Format, i, "a/p")) {
      Out += hour < 12 ? (c == 'A' ? "A" : "a") : (c == 'A' ? "P" : "p");
      i += 3;
    } else if (StartsWithNoCase(Format, i, "ampm")) {
      Out += hour < 12 ? fs.TimeAMString : fs.TimePMString;
      i += 4;
    } else if (c == '/') {
      Out += fs.DateSeparator;
      ++i;
    } else if (c == ':') {
      Out += fs.TimeSeparator;
      ++i;
    } else {
      Out += c;
      ++i;
    }
    // "m" means minutes right after an hour, separators and blanks between them allowed.
    if (hourToken) lastWasHour = true;
    else if (std::isalpha(static_cast<unsigned char>(c))) lastWasHour = false;
  }
}

}  // namespace

bool IsGregorianLeapYear(int Year) { return std::chrono::year{Year}.is_leap(); }

int DaysInMonth(int Year, int Month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsGregorianLeapYear(Year) ? 29 : Days[Month - 1];
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
  const std::chrono::year_month_day ymd{ToSysDays(Value)};
  Year = static_cast<int>(ymd.year());
  Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec) {
  // The fraction's absolute value is used, so -1.25 and 1.25 both give 06:00; infinity and NaN
  // give midnight.
  const double fraction = std::isfinite(Value) ? std::fabs(Value - std::trunc(Value)) : 0.0;
  long long ms = std::llround(fraction * 86400000.0);
  // A fraction within half a millisecond of a whole day rounds to 86400000 ms; clamping shows it
  // as 23:59:59.999 instead of hour 24.
  if (ms >= 86400000) ms = 86400000 - 1;
  Hour = static_cast<int>(ms / 3600000);
  Min = static_cast<int>(ms / 60000 % 60);
  Sec = static_cast<int>(ms / 1000 % 60);
  MSec = static_cast<int>(ms % 1000);
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
    return false;
  // Reached only for a date that exists; adding the epoch offset turns Unix days into the
  // 1899-12-30 count, 1970-01-01 giving 25569.
  const std::chrono::sys_days days{std::chrono::year{Year} / Month / Day};
  Result = static_cast<double>(days.time_since_epoch().count() + UnixEpochDays);
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime result = 0;
  if (!TryEncodeDate(Year, Month, Day, result)) throw EConvertError("Invalid argument to date encode");
  return result;
}

int DayOfWeek(TDateTime Value) {
  // c_encoding numbers Sunday 0 to Saturday 6, so adding one gives Sunday 1.
  return static_cast<int>(std::chrono::weekday{ToSysDays(Value)}.c_encoding()) + 1;
}

std::string FormatDateTime(const std::string& Format, TDateTime Value) {
  std::string out;
  AppendFormatted(out, Format.empty() ? "c" : Format, Value, 0);
  return out;
}

}  // namespace lt
