/*
 * Supplies the name tables for lookups by position, as in MemberList, so entry order must match
 * the set bits.
 */
#include "RecurrenceNames.h"

// Entry 4 serves member 5, the last week.
const std::array<const char*, 5> WeekOfMonthNames = {"1st", "2nd", "3rd", "4th", "Last"};
const std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",
                                                "May",     "June",     "July",      "August",
                                                "September", "October", "November", "December"};
// Sunday is ISO day 7, so entry 6.
const std::array<const char*, 7> DayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                             "Friday", "Saturday", "Sunday"};
