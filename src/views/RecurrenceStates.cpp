/*
 * Converts between member bit sets and strings of '0' and '1', in both directions reading "none
 * chosen" as "all chosen".
 */
#include "RecurrenceStates.h"

namespace RecurrenceStates {
// Bits outside 1..count are ignored: with count 7 the mask is 254, and set 10 (bits 1 and 3) gives
// "1010000".
QString FromSet(unsigned set, int count) {
  const unsigned mask = ((1u << count) - 1u) << 1;
  const unsigned members = set & mask;
  QString states;
  for (int member = 1; member <= count; ++member)
    states += (members == 0 || (members >> member & 1u) != 0) ? '1' : '0';
  return states;
}

// Members beyond the end of a short string count as not chosen.
unsigned ToSet(const QString& states, int count) {
  unsigned set = 0;
  for (int member = 1; member <= count; ++member)
    if (member <= states.size() && states[member - 1] == '1') set |= 1u << member;
  if (set == 0)
    for (int member = 1; member <= count; ++member) set |= 1u << member;
  return set;
}
}  // namespace RecurrenceStates
