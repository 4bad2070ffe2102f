/*
 * Maps the filter's stored choice numbers to their texts, looking each one up through PlTr on
 * every call and caching nothing.
 */
#include "TMFilterTexts.h"

#include "Translate.h"

std::string DoneFilterText(int kind) {
  switch (kind) {
    case 0: return PlTr("Filter", "All");
    case 1: return PlTr("Filter", "Done");
    case 2: return PlTr("Filter", "Undone");
    default: return {};
  }
}

// The numbers run in groups: 0 to 2 compare with a date, 3 to 5 are single days, then week, month
// and year for last (6 to 8), this (9 to 11) and next (12 to 14). So 10 gives "This Month".
std::string DueDateFilterText(int kind) {
  switch (kind) {
    case 0: return PlTr("Filter", "is less than or equal to");
    case 1: return PlTr("Filter", "equals");
    case 2: return PlTr("Filter", "is greater than or equal to");
    case 3: return PlTr("Filter", "Yesterday");
    case 4: return PlTr("Filter", "Today");
    case 5: return PlTr("Filter", "Tomorrow");
    case 6: return PlTr("Filter", "Last Week");
    case 7: return PlTr("Filter", "Last Month");
    case 8: return PlTr("Filter", "Last Year");
    case 9: return PlTr("Filter", "This Week");
    case 10: return PlTr("Filter", "This Month");
    case 11: return PlTr("Filter", "This Year");
    case 12: return PlTr("Filter", "Next Week");
    case 13: return PlTr("Filter", "Next Month");
    case 14: return PlTr("Filter", "Next Year");
    default: return {};
  }
}
