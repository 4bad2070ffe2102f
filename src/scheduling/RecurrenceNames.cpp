#include "RecurrenceNames.h"

#include "Translate.h"

std::string WeekOfMonthName(size_t index) {
  switch (index) {
    case 0: return PlTr("Recurrence", "1st");
    case 1: return PlTr("Recurrence", "2nd");
    case 2: return PlTr("Recurrence", "3rd");
    case 3: return PlTr("Recurrence", "4th");
    case 4: return PlTr("Recurrence", "Last");
    default: return {};
  }
}

std::string MonthName(size_t index) {
  switch (index) {
    case 0: return PlTr("Recurrence", "January");
    case 1: return PlTr("Recurrence", "February");
    case 2: return PlTr("Recurrence", "March");
    case 3: return PlTr("Recurrence", "April");
    case 4: return PlTr("Recurrence", "May");
    case 5: return PlTr("Recurrence", "June");
    case 6: return PlTr("Recurrence", "July");
    case 7: return PlTr("Recurrence", "August");
    case 8: return PlTr("Recurrence", "September");
    case 9: return PlTr("Recurrence", "October");
    case 10: return PlTr("Recurrence", "November");
    case 11: return PlTr("Recurrence", "December");
    default: return {};
  }
}

std::string DayName(size_t index) {
  switch (index) {
    case 0: return PlTr("Recurrence", "Monday");
    case 1: return PlTr("Recurrence", "Tuesday");
    case 2: return PlTr("Recurrence", "Wednesday");
    case 3: return PlTr("Recurrence", "Thursday");
    case 4: return PlTr("Recurrence", "Friday");
    case 5: return PlTr("Recurrence", "Saturday");
    case 6: return PlTr("Recurrence", "Sunday");
    default: return {};
  }
}
