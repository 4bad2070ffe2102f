#pragma once
// Recurring to-dos with instances: the components that share the UID of a
// series and carry a RECURRENCE-ID stand for one of its occurrences, changed
// (moved, renamed, completed) in the program that wrote them. Plenvar keeps
// one task per series, so the instances are folded into their series before
// anything is written:
// - the series keeps its own rule;
// - an instance completed for the series' current occurrence moves the series
//   on as completing that occurrence in Plenvar does (the next occurrence, one
//   repeat fewer, or the end of the series: the task is then done), again for
//   every following occurrence completed in the file; no task is made of the
//   instance itself, so importing the file again changes nothing more;
// - every other instance is left out with a warning naming its line;
// - instances without their series in the file: the first becomes a task of
//   its own, the others are left out, each with a warning.
#include <string>
#include <vector>

struct TIcsTodo;  // ICSTodo.h

namespace IcsSeries {
// Folds the instances of `todos` into their series and removes them.
void Fold(std::vector<TIcsTodo>& todos, std::vector<std::string>& warnings);
}  // namespace IcsSeries
