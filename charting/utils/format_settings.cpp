#include "charting/utils/format_settings.h"

#include <QLocale>
#include <QString>

namespace lt {

namespace {

// Turns a Qt date or time pattern into the FormatDateTime notation: months are "m",
// minutes "n", the am/pm marker "ampm"; quoted text is kept.
std::string FromQtPattern(const QString& Pattern) {
  const std::string text = Pattern.toStdString();
  std::string result;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') {
      quoted = !quoted;
      result += '"';
      continue;
    }
    if (quoted) {
      result += c;
      continue;
    }
    switch (c) {
      case 'M': result += 'm'; break;
      case 'm': result += 'n'; break;
      case 'H': result += 'h'; break;
      case 't': break;  // time zone: not shown
      case 'A':
      case 'a':
        if (i + 1 < text.size() && (text[i + 1] == 'P' || text[i + 1] == 'p')) ++i;
        result += "ampm";
        break;
      default: result += c;
    }
  }
  // A dropped time zone leaves a trailing blank behind.
  while (!result.empty() && result.back() == ' ') result.pop_back();
  return result;
}

TFormatSettings& Current() {
  static TFormatSettings settings = SystemFormatSettings();
  return settings;
}

}  // namespace

TFormatSettings& FormatSettings() { return Current(); }

void SetFormatSettings(const TFormatSettings& Settings) { Current() = Settings; }

TFormatSettings SystemFormatSettings() {
  const QLocale locale = QLocale::system();
  TFormatSettings s;
  s.ThousandSeparator = locale.groupSeparator().toStdString();
  s.DecimalSeparator = locale.decimalPoint().toStdString();
  s.ShortDateFormat = FromQtPattern(locale.dateFormat(QLocale::ShortFormat));
  s.LongDateFormat = FromQtPattern(locale.dateFormat(QLocale::LongFormat));
  s.ShortTimeFormat = FromQtPattern(locale.timeFormat(QLocale::ShortFormat));
  s.LongTimeFormat = FromQtPattern(locale.timeFormat(QLocale::LongFormat));
  s.TimeAMString = locale.amText().toStdString();
  s.TimePMString = locale.pmText().toStdString();
  for (int m = 0; m < 12; ++m) {
    s.ShortMonthNames[m] = locale.monthName(m + 1, QLocale::ShortFormat).toStdString();
    s.LongMonthNames[m] = locale.monthName(m + 1, QLocale::LongFormat).toStdString();
  }
  for (int d = 0; d < 7; ++d) {
    const int qtDay = d == 0 ? 7 : d;  // Qt counts Monday 1 .. Sunday 7
    s.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
    s.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat).toStdString();
  }
  // The date and time separators are those the short patterns use.
  for (char c : s.ShortDateFormat) {
    if (c != 'd' && c != 'm' && c != 'y' && c != '"') {
      s.DateSeparator = std::string(1, c);
      break;
    }
  }
  for (char c : s.ShortTimeFormat) {
    if (c != 'h' && c != 'n' && c != 's' && c != '"') {
      s.TimeSeparator = std::string(1, c);
      break;
    }
  }
  return s;
}

}  // namespace lt
