/*
 * Implements the minute-based comparison of moments with readable failure text, and a guard object
 * that swaps the global format settings for its lifetime.
 */
#include "RuleTestHelpers.h"

#include "FormatSettings.h"
#include "RecurrenceCalendar.h"

std::string Show(TDateTime value) { return Format::FormatMoment("yyyy-MM-dd HH:mm:ss", value); }

::testing::AssertionResult SameMinute(const char* actualExpr, const char* expectedExpr,
                                      TDateTime actual, TDateTime expected) {
  if (CompareByMinute(actual, expected) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualExpr << " is " << Show(actual) << ", expected "
                                       << expectedExpr << " = " << Show(expected);
}

// The initializer saves the current settings before the body overwrites them; overlapping guards
// must end in reverse order.
TFixedFormats::TFixedFormats() : FSaved(Format::Settings()) { Format::SetSettings(TFormatSettings{}); }

TFixedFormats::~TFixedFormats() { Format::SetSettings(FSaved); }
