#pragma once
// Small helpers shared by the recurrence rule tests.
#include <gtest/gtest.h>

#include <string>

#include "FormatSettings.h"
#include "Moment.h"

inline TDateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return EncodeDateTime(y, m, d, h, mi, s);
}

// "yyyy-MM-dd HH:mm:ss" of a moment, for failure messages.
std::string Show(TDateTime value);

// Passes when both moments fall in the same minute by the rules' comparison.
::testing::AssertionResult SameMinute(const char* actualExpr, const char* expectedExpr,
                                      TDateTime actual, TDateTime expected);
#define EXPECT_SAME_MINUTE(actual, expected) EXPECT_PRED_FORMAT2(SameMinute, actual, expected)

// Pins the formats the descriptions print with: MM/dd/yyyy and HH:mm:ss.
class TFixedFormats {
 public:
  TFixedFormats();
  ~TFixedFormats();

 private:
  TFormatSettings FSaved;
};
