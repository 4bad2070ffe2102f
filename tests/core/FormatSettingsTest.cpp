/*
 * Checks that dates, times and numbers are written and read in the configured formats. The
 * settings are shared by the whole process, so the fixture saves them before each test and puts
 * them back afterwards. Each test installs its own with SetSettings before it formats or parses.
 */
#include <gtest/gtest.h>

#include "FormatSettings.h"

namespace {
class FormatTest : public ::testing::Test {
 protected:
  void SetUp() override { FSaved = Format::Settings(); }
  void TearDown() override { Format::SetSettings(FSaved); }
  TFormatSettings FSaved;
};
}  // namespace

TEST_F(FormatTest, FormatsAndParsesInTheConfiguredOrder) {
  TFormatSettings s;
  s.ShortDateFormat = "dd.MM.yyyy";
  s.LongTimeFormat = "HH:mm:ss";
  s.DecimalSeparator = ',';
  Format::SetSettings(s);
  const TDateTime t = EncodeDateTime(2026, 3, 5, 14, 7, 9);
  EXPECT_EQ(Format::ShortDate(t), "05.03.2026");
  EXPECT_EQ(Format::DateTime(t), "05.03.2026 14:07:09");
  // A moment at midnight prints as a date alone, without 00:00:00.
  EXPECT_EQ(Format::DateTime(EncodeDate(2026, 3, 5)), "05.03.2026");
  EXPECT_EQ(Format::Float(1.5), "1,5");
  TDateTime parsed = 0;
  ASSERT_TRUE(Format::TryParseDateTime("05.03.2026 14:07:09", parsed));
  EXPECT_DOUBLE_EQ(parsed, t);
  EXPECT_FALSE(Format::TryParseDate("31.02.2026", parsed));
  double v = 0;
  ASSERT_TRUE(Format::TryParseFloat("2,25", v));
  EXPECT_EQ(v, 2.25);
  EXPECT_FALSE(Format::TryParseFloat("2,2x", v));
}

TEST_F(FormatTest, TwelveHourClockAndPosixDefaults) {
  TFormatSettings s;
  Format::SetSettings(s);
  EXPECT_EQ(Format::ShortDate(EncodeDate(2026, 12, 1)), "12/01/2026");
  EXPECT_EQ(Format::FormatMoment("h:mm AP", EncodeTime(0, 5)), "12:05 AM");
  EXPECT_EQ(Format::FormatMoment("h:mm ap", EncodeTime(13, 5)), "1:05 pm");
  TDateTime t = 0;
  ASSERT_TRUE(Format::TryParseTime("1:05 PM", t));
  EXPECT_DOUBLE_EQ(t, EncodeTime(13, 5));
  // As a double the sum is 0.30000000000000004; Float leaves out the digits that come from
  // rounding.
  EXPECT_EQ(Format::Float(0.1 + 0.2), "0.3");
  EXPECT_EQ(Format::Float(20160.0 / 10080.0), "2");
}
