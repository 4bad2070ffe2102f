#pragma once
// The letter-case rule of database passwords, the same for every program:
// a password is set in lower case, so it matches however its letters are
// typed; a typed password is tried as typed first (a password set with
// capitals by an earlier version still opens when typed exactly) and then
// in lower case.
#include <string>
#include <vector>

namespace PasswordCase {
// The text with every letter in lower case (UTF-8; ASCII when the system
// has no UTF-8 character table).
std::string Lowered(const std::string& text);
// The forms a typed password is checked in, in order, without repeats.
std::vector<std::string> CheckedForms(const std::string& typed);
}  // namespace PasswordCase
