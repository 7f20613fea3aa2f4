#pragma once
// Number-to-text conversions of the chart library, with the separators of the
// FormatSettings object.

#include <string>

namespace lt {

// Formats Value with a number pattern:
//   0  a digit that is always shown        #  a digit shown only when significant
//   .  where the decimals start (the locale's decimal separator is written)
//   ,  anywhere in the integer part: thousands separators
//   E+ E- e+ e-  followed by 0s: scientific notation with that many exponent digits
//   "text" or 'text'  copied as is;  ;  separates the sections for positive, negative
//   and zero values.  Every other character (a blank, "%") is copied unchanged.
// The value is rounded half away from zero to the pattern's decimals, on its 15
// significant digits, so 1.0005 with three decimals gives 1.001.
std::string FormatFloat(const std::string& Pattern, double Value);

// The general form: the shortest text of at most 15 significant digits, in scientific
// notation ("1E20", "1.5E-5") when the exponent is 15 or more or below -4; "NAN",
// "INF", "-INF" for the values that are no numbers.
std::string FloatToStr(double Value);

// Value rounded to 15 significant digits, as writing it with 15 digits and reading it
// back gives; used to keep repeated additions of a step free of drift.
double RoundTo15Digits(double Value);

// Text of an integer: its decimal digits, with a leading minus sign when negative.
std::string VodStr(long long Num);

}  // namespace lt

namespace lt {

// A number pattern written with "," for thousands and "." for decimals, turned into the
// locale's separators, and back. Unchanged when the locale uses one character for both.
std::string FixedToLocalFormat(const std::string& Format);
std::string LocalToFixedFormat(const std::string& Format);

}  // namespace lt
