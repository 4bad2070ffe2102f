#pragma once
// The texts of the filter's choices as the filter panel lists them. A value
// outside the table has no text (empty). In the user's language.
#include <string>

std::string DoneFilterText(int kind);
std::string DueDateFilterText(int kind);
