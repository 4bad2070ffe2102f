#pragma once
// The order of a resource's to-do list: due date ascending, then priority
// ascending (the lower priority first), then name without regard to case.
#include <vector>

class ITMTask;

void SortToDoList(std::vector<ITMTask*>& tasks);
