#include "recordings/recorder_time.h"

#include <algorithm>
#include <cstring>

#include "platform/text_format.h"

namespace lt {

namespace {

constexpr int kDaysBeforeMonth[2][12] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

constexpr int kSecondsPerDay = 86400;
constexpr int kDaysPerFourYears = 1461;

// Days from 1980-01-01 to 1 January of the year; nothing for 1980 and the years before.
std::uint32_t DaysBeforeYear(int year) {
  if (year <= 1980) return 0;
  const std::uint32_t years = static_cast<std::uint32_t>(year) - 1980u;
  // 1980 is a leap year, so the leap years among the first n are ceil(n / 4).
  return years * 365u + (years + 3u) / 4u;
}

bool IsNegative(std::uint32_t seconds) { return static_cast<std::int32_t>(seconds) < 0; }

// Fields wider than two digits are cut at the end of the caller's buffer.
void CopyBounded(const std::string& source, char* text, int size) {
  const std::size_t count = std::min(source.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(text, source.data(), count);
  text[count] = '\0';
}

// "%2i<sep>%2i<sep>%2i" with blanks made zeros. Fields of one or two digits, as every date
// and time has, are written directly: the texts are made for every epoch of a recording.
void FormatThreeFields(int a, int b, int c, char separator, char* text, int size) {
  const auto twoDigits = [](int v) { return v >= 0 && v < 100; };
  if (twoDigits(a) && twoDigits(b) && twoDigits(c) && size >= 9) {
    int at = 0;
    for (int v : {a, b, c}) {
      if (at > 0) text[at++] = separator;
      text[at++] = static_cast<char>('0' + v / 10);
      text[at++] = static_cast<char>('0' + v % 10);
    }
    text[at] = '\0';
    return;
  }
  CopyBounded(separator == '/' ? FormatText("%2i/%2i/%2i", a, b, c) : FormatText("%2i:%2i:%2i", a, b, c), text,
              size);
  BlanksToZeros(text);
}

}  // namespace

int IsLeapYear(int year) { return year % 4 == 0 ? 1 : 0; }

int DayOfYear(int day, int month, int year) {
  // The table has twelve rows; a month outside them must not read past it.
  const int index = month < 1 ? 0 : (month > 12 ? 11 : month - 1);
  int result = kDaysBeforeMonth[0][index] + day;
  if (index > 1 && IsLeapYear(year)) ++result;
  return result;
}

std::uint32_t DateTimeToSeconds(int hour, int minute, int second, int day, int month, int year) {
  // Whole years held in the month are carried into the year, so every month reads the table.
  int monthIndex = month - 1;
  int carry = monthIndex / 12;
  monthIndex %= 12;
  if (monthIndex < 0) {
    monthIndex += 12;
    --carry;
  }
  year += carry;
  month = monthIndex + 1;

  std::uint32_t days = DaysBeforeYear(year);
  days += static_cast<std::uint32_t>(DayOfYear(day, month, year) - 1);
  return days * 86400u + static_cast<std::uint32_t>(hour) * 3600u + static_cast<std::uint32_t>(minute) * 60u +
         static_cast<std::uint32_t>(second);
}

void SecondsToDateTime(std::uint32_t seconds, int& month, int& day, int& year, int& hour, int& minute,
                       int& second) {
  const std::int32_t count = static_cast<std::int32_t>(seconds);
  int days = count / kSecondsPerDay;
  int rest = count % kSecondsPerDay;
  hour = rest / 3600;
  rest %= 3600;
  minute = rest / 60;
  second = rest % 60;

  year = 1980 + 4 * (days / kDaysPerFourYears);
  int d = days % kDaysPerFourYears;
  if (d > 1095) {
    year += 3;
    d -= 1096;
  }
  if (d > 730) {
    year += 2;
    d -= 731;
  }
  if (d > 365) {
    year += 1;
    d -= 366;
  }
  d += 1;
  const int* table = kDaysBeforeMonth[IsLeapYear(year)];
  month = 1;
  for (int m = 0; m < 12; ++m)
    if (table[m] < d) month = m + 1;
  day = d - table[month - 1];
}

void BlanksToZeros(char* text) {
  for (; *text; ++text)
    if (*text == ' ') *text = '0';
}

void FormatDate(int month, int day, int year, char* text) {
  FormatThreeFields(month, day, year % 100, '/', text, kDateTextSize);
}

void FormatTime(int hour, int minute, int second, char* text) {
  FormatThreeFields(hour, minute, second, ':', text, kTimeTextSize);
}

void SecondsToDateString(std::uint32_t seconds, char* text) {
  if (IsNegative(seconds)) {
    std::strcpy(text, "Error");
    return;
  }
  int month, day, year, hour, minute, second;
  SecondsToDateTime(seconds, month, day, year, hour, minute, second);
  FormatDate(month, day, year, text);
}

void SecondsToTimeString(std::uint32_t seconds, char* text) {
  if (IsNegative(seconds)) {
    std::strcpy(text, "Error");
    return;
  }
  int month, day, year, hour, minute, second;
  SecondsToDateTime(seconds, month, day, year, hour, minute, second);
  FormatTime(hour, minute, second, text);
}

void SecondsToDateTimeString(std::uint32_t seconds, char* text) {
  char date[kDateTextSize];
  char time[kTimeTextSize];
  if (IsNegative(seconds)) {
    SecondsToDateString(seconds, date);
    SecondsToTimeString(seconds, time);
  } else {
    int month, day, year, hour, minute, second;
    SecondsToDateTime(seconds, month, day, year, hour, minute, second);
    FormatDate(month, day, year, date);
    FormatTime(hour, minute, second, time);
  }
  // The two texts joined by a blank, within the buffer.
  const std::size_t dateLength = std::strlen(date), timeLength = std::strlen(time);
  const std::size_t room = kDateTimeTextSize - 1;
  const std::size_t first = std::min(dateLength, room);
  std::memcpy(text, date, first);
  std::size_t at = first;
  if (at < room) text[at++] = ' ';
  const std::size_t second = std::min(timeLength, room - at);
  std::memcpy(text + at, time, second);
  text[at + second] = '\0';
}

std::string SecondsToDateString(std::uint32_t seconds) {
  char text[kDateTextSize];
  SecondsToDateString(seconds, text);
  return text;
}

std::string SecondsToTimeString(std::uint32_t seconds) {
  char text[kTimeTextSize];
  SecondsToTimeString(seconds, text);
  return text;
}

std::string SecondsToDateTimeString(std::uint32_t seconds) {
  char text[kDateTimeTextSize];
  SecondsToDateTimeString(seconds, text);
  return text;
}

}  // namespace lt
