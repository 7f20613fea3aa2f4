/*
 * Formats doubles by number patterns. FormatFloat splits the pattern into sections at unquoted
 * semicolons and reads the chosen section's placeholders with Analyse. It turns the value into 15
 * significant decimal digits with ToDecimal, cuts them to the places the section keeps with
 * RoundDigits, and lays them out over the pattern text with Render. A value that rounds to nothing
 * switches to a present, non-empty zero section, and a negative one to a present, non-empty
 * negative section. FloatToStr writes the general form from the same digits, and every call reads
 * the separators from FormatSettings afresh.
 */
#include "charting/utils/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "charting/utils/format_settings.h"

namespace lt {

namespace {

// A positive number as significant decimal digits D1 D2 ... Dn and an exponent E:
// value = 0.D1D2...Dn x 10^E. Zero has no digits.
struct Decimal {
  // After ToDecimal or RoundDigits this never ends in '0'.
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(double Value, int Significant) {
  Decimal d;
  // The sign is dropped; callers track it themselves.
  Value = std::fabs(Value);
  if (Value == 0) return d;
  char buffer[64];
  // Significant - 1 decimals give exactly Significant digits. Example: 123.45 gives
  // "1.23450000000000e+02"; dropping the point, trimming the zeros and adding 1 to the exponent
  // gives digits 12345 and exponent 3.
  auto res = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific,
                           Significant - 1);
  const std::string text(buffer, res.ptr);
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  d.exponent = std::atoi(text.c_str() + e + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps Count leading digits, rounding half up; Count may be 0 or negative (nothing left
// unless the rounding carries into a new leading digit).
void RoundDigits(Decimal& d, int Count) {
  if (Count >= static_cast<int>(d.digits.size())) return;
  if (Count < 0) {
    d.digits.clear();
    return;
  }
  // Only the first dropped digit decides. Example: 1.0005 is digits 10005 with exponent 1; with
  // Count 4, the '5' turns 1000 into 1001.
  const bool up = d.digits[Count] >= '5';
  d.digits.resize(Count);
  if (up) {
    int i = Count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // The carry ran through every digit. Example: 99.9 kept to 2 digits gives "1" with exponent
      // 3, which is 100.
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// The placeholders and options that one section of a pattern asks for.
struct Section {
  std::string text;
  int intPlaceholders = 0;  // 0 and # before the decimal point (or before E)
  int minInt = 0;           // from the first 0 of the integer part to its end
  int decimals = 0;         // placeholders after the point
  int minDecimals = 0;      // up to the last 0 after the point
  bool thousands = false;
  bool scientific = false;
  bool exponentPlus = false;  // E+: the sign is shown for positive exponents too
  int exponentDigits = 0;
};

// Quotes keep their semicolons inside one section; the quote characters themselves stay in the
// text for Analyse and Render to skip. "#;(#)" gives "#" and "(#)".
std::vector<std::string> SplitSections(const std::string& Pattern) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : Pattern) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

bool IsExponentAt(const std::string& s, std::size_t i) {
  // An E without a following sign is plain text.
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

Section Analyse(const std::string& Text) {
  Section s;
  s.text = Text;
  bool afterPoint = false;
  int firstZero = -1;
  char quote = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (s.scientific) {
      // Everything after the exponent marker is skipped, so the exponent's 0s never count as digit
      // placeholders.
      continue;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++s.decimals;
        // minDecimals marks the last 0, so "0.0#0#" keeps at least three decimals.
        if (c == '0') s.minDecimals = s.decimals;
      } else {
        if (c == '0' && firstZero < 0) firstZero = s.intPlaceholders;
        ++s.intPlaceholders;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      // A comma after the point does nothing.
      if (!afterPoint) s.thousands = true;
    } else if (IsExponentAt(Text, i)) {
      s.scientific = true;
      s.exponentPlus = Text[i + 1] == '+';
      for (std::size_t j = i + 2; j < Text.size() && Text[j] == '0'; ++j) ++s.exponentDigits;
    }
  }
  // "#,#00" has 4 placeholders and its first 0 at index 2, so minInt is 2.
  if (firstZero >= 0) s.minInt = s.intPlaceholders - firstZero;
  return s;
}

// The text of one section for a non-negative value that was already rounded into d.
std::string Render(const Section& s, const Decimal& d, bool negative) {
  const TFormatSettings& fs = FormatSettings();
  std::string intDigits, fracDigits, expText;
  if (s.scientific) {
    // The mantissa keeps as many integer digits as there are placeholders (at least one when
    // non-zero), and the exponent shifts to match. Example: 1234.5 with "0.00E+00" has lead 1 and
    // exponent 4 - 1 = 3, giving 1.23E+03.
    const int lead = std::max(s.intPlaceholders, d.digits.empty() ? 0 : 1);
    const int exponent = d.digits.empty() ? 0 : d.exponent - lead;
    for (int i = 0; i < lead; ++i) intDigits += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    if (static_cast<int>(d.digits.size()) > lead) fracDigits = d.digits.substr(lead);
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < s.exponentDigits) digits.insert(digits.begin(), '0');
    expText = (exponent < 0 ? "-" : (s.exponentPlus ? "+" : "")) + digits;
  } else {
    // The first exponent digits form the integer part, padded with zeros: digits 12 with exponent
    // 4 give "1200". A zero or negative exponent leaves it empty.
    for (int i = 0; i < d.exponent; ++i) intDigits += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    for (int i = std::max(d.exponent, 0); i < static_cast<int>(d.digits.size()); ++i) {
      // Zeros between the point and the first significant digit.
      if (fracDigits.empty())
        for (int z = d.exponent; z < 0; ++z) fracDigits += '0';
      fracDigits += d.digits[i];
    }
  }
  while (static_cast<int>(intDigits.size()) < s.minInt) intDigits.insert(intDigits.begin(), '0');
  while (static_cast<int>(fracDigits.size()) < s.minDecimals) fracDigits += '0';

  std::string out = negative ? "-" : "";
  const int n = static_cast<int>(intDigits.size());
  int next = 0;                     // next integer digit to write
  int placeholdersLeft = s.intPlaceholders;
  std::size_t fracNext = 0;
  bool afterPoint = false, exponentDone = false;
  auto writeDigit = [&](int k) {
    out += intDigits[k];
    const int rest = n - k - 1;
    // rest is the number of integer digits still to come, so 1234567 is written as 1,234,567.
    if (s.thousands && !s.scientific && rest > 0 && rest % 3 == 0) out += fs.ThousandSeparator;
  };
  char quote = 0;
  for (std::size_t i = 0; i < s.text.size(); ++i) {
    const char c = s.text[i];
    if (quote) {
      if (c == quote) quote = 0; else out += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '0' || c == '#') {
      if (exponentDone) continue;
      if (!afterPoint) {
        // The first placeholder takes every digit beyond the placeholders' count.
        const int take = (n - next) - (placeholdersLeft - 1);
        for (int t = 0; t < take; ++t) writeDigit(next++);
        --placeholdersLeft;
      } else if (fracNext < fracDigits.size()) {
        // Decimal placeholders beyond the available digits write nothing.
        out += fracDigits[fracNext++];
      }
    } else if (c == '.') {
      if (exponentDone || afterPoint) continue;
      // Digits that found no placeholder (a pattern without integer placeholders).
      while (next < n) writeDigit(next++);
      afterPoint = true;
      // 2 with "0.##" has no decimals and gives "2", with no separator.
      if (!fracDigits.empty()) out += fs.DecimalSeparator;
    } else if (c == ',') {
      // writeDigit already inserts the separators.
      continue;
    } else if (!exponentDone && s.scientific && IsExponentAt(s.text, i)) {
      while (next < n) writeDigit(next++);
      // The decimals that no placeholder consumed are all written before the E.
      if (!afterPoint && !fracDigits.empty()) out += fs.DecimalSeparator + fracDigits;
      else out += fracDigits.substr(fracNext);
      out += c;
      out += expText;
      exponentDone = true;
      // The exponent's sign and zeros are skipped, since expText already holds them.
      ++i;  // the sign
      while (i + 1 < s.text.size() && s.text[i + 1] == '0') ++i;
    } else {
      out += c;
    }
  }
  // Digits that no placeholder took, as with a pattern that has none, are written at the end.
  if (!afterPoint && !exponentDone) {
    while (next < n) writeDigit(next++);
  }
  return out;
}

}  // namespace

std::string FormatFloat(const std::string& Pattern, double Value) {
  // Non-finite values, magnitudes of 1e18 or more and an empty pattern fall back to the general
  // form.
  if (!std::isfinite(Value) || std::fabs(Value) >= 1e18 || Pattern.empty()) return FloatToStr(Value);
  const std::vector<std::string> texts = SplitSections(Pattern);
  auto rounded = [](const Section& s, double v) {
    Decimal d = ToDecimal(v, 15);
    if (s.scientific) RoundDigits(d, std::max(s.intPlaceholders, 1) + s.decimals);
    else RoundDigits(d, d.exponent + s.decimals);
    return d;
  };
  Section section = Analyse(texts[0]);
  Decimal d = rounded(section, Value);
  // A value that rounds to zero loses its sign, so -0.004 with "0.00" gives "0.00".
  bool negative = Value < 0 && !d.digits.empty();
  if (d.digits.empty() && texts.size() >= 3 && !texts[2].empty()) {
    section = Analyse(texts[2]);
    // The zero section rounds zero with its own placeholders.
    d = rounded(section, 0);
    negative = false;
  } else if (negative && texts.size() >= 2 && !texts[1].empty()) {
    section = Analyse(texts[1]);
    // Rounded again, since the negative section may keep different decimals.
    d = rounded(section, Value);
    negative = false;  // the negative section writes its own sign, if any
  }
  return Render(section, d, negative);
}

std::string FloatToStr(double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  const Decimal d = ToDecimal(Value, 15);
  if (d.digits.empty()) return "0";
  std::string out = Value < 0 ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  const std::string& point = FormatSettings().DecimalSeparator;
  // d.exponent is one above the usual exponent: 1e20 has 21 and prints "1E20", and 0.00001 has -4
  // and prints "1E-5".
  if (d.exponent > 15 || d.exponent < -3) {
    out += d.digits[0];
    if (n > 1) out += point + d.digits.substr(1);
    out += "E" + std::to_string(d.exponent - 1);
  } else if (d.exponent <= 0) {
    // 0.00123 gives "0" + point + "00" + "123".
    out += "0" + point + std::string(-d.exponent, '0') + d.digits;
  } else if (n <= d.exponent) {
    // 1200 is digits 12 with exponent 4, padded with two zeros.
    out += d.digits + std::string(d.exponent - n, '0');
  } else {
    // 12.5 is digits 125 with exponent 2, so the point goes after "12".
    out += d.digits.substr(0, d.exponent) + point + d.digits.substr(d.exponent);
  }
  return out;
}

double RoundTo15Digits(double Value) {
  if (!std::isfinite(Value)) return Value;
  char buffer[64];
  // Fifteen significant digits; reading the text back gives the double nearest to it.
  auto res = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::general, 15);
  double back = 0;
  std::from_chars(buffer, res.ptr, back);
  return back;
}

std::string VodStr(long long Num) { return std::to_string(Num); }

}  // namespace lt

namespace lt {

std::string FixedToLocalFormat(const std::string& Format) {
  const TFormatSettings& fs = FormatSettings();
  // Equal separators could not be told apart when mapping back, so the pattern is kept.
  if (fs.ThousandSeparator == fs.DecimalSeparator) return Format;
  std::string result;
  for (char c : Format) {
    // Each comma and point maps, including those inside quotes.
    if (c == ',') result += fs.ThousandSeparator;
    else if (c == '.') result += fs.DecimalSeparator;
    else result += c;
  }
  return result;
}

std::string LocalToFixedFormat(const std::string& Format) {
  const TFormatSettings& fs = FormatSettings();
  if (fs.ThousandSeparator == fs.DecimalSeparator) return Format;
  std::string result;
  for (std::size_t i = 0; i < Format.size();) {
    // A separator may be several characters long; it is matched whole at the current position, the
    // thousands separator first.
    if (!fs.ThousandSeparator.empty() && Format.compare(i, fs.ThousandSeparator.size(), fs.ThousandSeparator) == 0) {
      result += ',';
      i += fs.ThousandSeparator.size();
    } else if (!fs.DecimalSeparator.empty() && Format.compare(i, fs.DecimalSeparator.size(), fs.DecimalSeparator) == 0) {
      result += '.';
      i += fs.DecimalSeparator.size();
    } else {
      result += Format[i++];
    }
  }
  return result;
}

}  // namespace lt
