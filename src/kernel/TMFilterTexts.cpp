/*
 * Maps a filter choice's number to its display text by a range-checked index into one of two
 * constant tables, returning a reference to static storage so that a call copies nothing.
 */
#include "TMFilterTexts.h"

#include <array>

namespace {
// Returned by reference for numbers out of range, so it must outlive the call.
const std::string kEmpty;
const std::array<std::string, 3> kDone{"All", "Done", "Undone"};
// The position is the choice's number: 4 gives Today and 14 gives Next Year. A text inserted
// earlier would renumber those after it.
const std::array<std::string, 15> kDueDate{"is less than or equal to",
                                           "equals",
                                           "is greater than or equal to",
                                           "Yesterday",
                                           "Today",
                                           "Tomorrow",
                                           "Last Week",
                                           "Last Month",
                                           "Last Year",
                                           "This Week",
                                           "This Month",
                                           "This Year",
                                           "Next Week",
                                           "Next Month",
                                           "Next Year"};
}  // namespace

const std::string& DoneFilterText(int kind) {
  return kind >= 0 && kind < static_cast<int>(kDone.size()) ? kDone[static_cast<size_t>(kind)] : kEmpty;
}

const std::string& DueDateFilterText(int kind) {
  return kind >= 0 && kind < static_cast<int>(kDueDate.size()) ? kDueDate[static_cast<size_t>(kind)] : kEmpty;
}
