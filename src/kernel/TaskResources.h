#pragma once
// The resources a task is assigned to, found through the task's own kernel.
#include <vector>

class ITMResource;
class ITMTask;

// Empty for a task outside a kernel.
std::vector<ITMResource*> AssignedResources(ITMTask& task);
