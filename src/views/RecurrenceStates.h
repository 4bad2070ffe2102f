#pragma once
// The states strings of the recurrence wizard's multi-check drop-downs and the
// member sets of the rules: the character at position p (from 1) stands for
// member p. An empty set reads as all "1"; a string without "1" as the full set.
#include <QString>

namespace RecurrenceStates {
// `count` members, 1 .. count, as bits 1 .. count of `set`.
QString FromSet(unsigned set, int count);
unsigned ToSet(const QString& states, int count);
}  // namespace RecurrenceStates
