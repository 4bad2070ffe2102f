#pragma once
// Date, time and number formats. Taken from the system locale at start
// (InitFromLocale); tests and plenvar-cli can pin them.
//
// Patterns use these tokens (anything else is copied; text in '' is literal):
//   d dd          day of month without / with leading zero
//   M MM MMM MMMM month number without / with leading zero, abbreviated / full name
//   yy yyyy       two- / four-digit year
//   H HH          hour 0-23 without / with leading zero
//   h hh          hour 1-12 without / with leading zero
//   m mm          minute,   s ss  second
//   AP ap         AM/PM marker (upper / lower case)
// In the C/POSIX locale the formats are "MM/dd/yyyy", "HH:mm:ss" and "HH:mm",
// the decimal separator is "." and weeks begin on Sunday.
#include <string>

#include "Moment.h"

struct TFormatSettings {
  std::string ShortDateFormat = "MM/dd/yyyy";
  std::string LongTimeFormat = "HH:mm:ss";
  std::string ShortTimeFormat = "HH:mm";
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  // ISO day that begins a week: 1 = Monday … 7 = Sunday.
  int FirstDayOfWeek = 7;
};

namespace Format {
// The settings every formatting call uses.
const TFormatSettings& Settings();
void SetSettings(const TFormatSettings& settings);
// Reads LC_TIME and LC_NUMERIC of the environment's locale.
TFormatSettings FromLocale();
void InitFromLocale();

std::string FormatMoment(const std::string& pattern, TDateTime value);
std::string ShortDate(TDateTime value);
std::string LongTime(TDateTime value);
std::string ShortTime(TDateTime value);
// The default date-and-time form: short date, a space and the long time; the
// time is left out when the time part is exactly midnight.
std::string DateTime(TDateTime value);

// Parses a date in the short date form (numbers in the pattern's order).
bool TryParseDate(const std::string& text, TDateTime& value);
// Parses a time "H:mm[:ss] [AM|PM]".
bool TryParseTime(const std::string& text, TDateTime& value);
// Parses a date, optionally followed by a space and a time.
bool TryParseDateTime(const std::string& text, TDateTime& value);

// Shortest general form with up to 15 significant digits and the locale's
// decimal separator ("1.5", "0", "2.5E-5").
std::string Float(double value);
// Accepts the locale's decimal separator and ".".
bool TryParseFloat(const std::string& text, double& value);
}  // namespace Format
