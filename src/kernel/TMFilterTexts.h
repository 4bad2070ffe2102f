#pragma once
// The texts of the filter's choices as the filter panel lists them. A value
// outside the table has no text (empty).
#include <string>

const std::string& DoneFilterText(int kind);
const std::string& DueDateFilterText(int kind);
