#pragma once
// Recorder time: an unsigned 32-bit count of seconds since 1980-01-01 00:00:00 on the
// recorder's own clock, with no time zone. Every year divisible by 4 is a leap year
// (2100 included): recorders count that way, so the program must too.

#include <cstdint>
#include <string>

namespace lt {

// Sizes of the caller's buffers for the texts, terminating zero included.
inline constexpr int kDateTextSize = 9;       // "MM/DD/YY"
inline constexpr int kTimeTextSize = 9;       // "HH:MM:SS"
inline constexpr int kDateTimeTextSize = 18;  // "MM/DD/YY HH:MM:SS"

// 1 when the year divided by 4 leaves no remainder, else 0.
int IsLeapYear(int year);
// 1-based day of the year. A month outside 1..12 is taken as the nearest of them.
int DayOfYear(int day, int month, int year);
// Fields are not range-checked: they are added as they are (a minute of 75 adds 75 minutes,
// a month of 13 is January of the next year) and the result wraps at 2^32. Years before
// 1980 contribute no whole years.
std::uint32_t DateTimeToSeconds(int hour, int minute, int second, int day, int month, int year);
// Calendar fields of a count below 2^31 (larger counts are negative to the calendar).
void SecondsToDateTime(std::uint32_t seconds, int& month, int& day, int& year, int& hour, int& minute,
                       int& second);

// Replaces every blank of a zero-terminated text by '0'.
void BlanksToZeros(char* text);
// "%2i/%2i/%2i" (year modulo 100) into kDateTextSize bytes, blanks turned into zeros.
void FormatDate(int month, int day, int year, char* text);
// "%2i:%2i:%2i" into kTimeTextSize bytes, blanks turned into zeros.
void FormatTime(int hour, int minute, int second, char* text);
// The date, the time, or both separated by one blank; "Error" for a count of 2^31 or more.
void SecondsToDateString(std::uint32_t seconds, char* text);
void SecondsToTimeString(std::uint32_t seconds, char* text);
void SecondsToDateTimeString(std::uint32_t seconds, char* text);

std::string SecondsToDateString(std::uint32_t seconds);
std::string SecondsToTimeString(std::uint32_t seconds);
std::string SecondsToDateTimeString(std::uint32_t seconds);

}  // namespace lt
