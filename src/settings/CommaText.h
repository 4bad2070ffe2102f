#pragma once
// The comma list form of a list of strings ("FileHistory"): an entry holding a
// space, a control character, a comma or a double quote is written between
// double quotes with inner double quotes doubled; an empty entry is written as
// "". When reading, unquoted entries end at a comma or a blank, and blanks
// between entries are skipped.
#include <string>
#include <vector>

std::string ToCommaText(const std::vector<std::string>& items);
std::vector<std::string> FromCommaText(const std::string& text);
