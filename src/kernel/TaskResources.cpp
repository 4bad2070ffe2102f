#include "TaskResources.h"

#include "ITMAssignmentManager.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"

std::vector<ITMResource*> AssignedResources(ITMTask& task) {
  std::vector<ITMResource*> resources;
  ITMTaskManager* manager = task.GetTaskManager();
  ITMKernel* kernel = manager ? manager->GetKernel() : nullptr;
  ITMAssignmentManager* assignments = kernel ? kernel->GetAssignmentManager() : nullptr;
  if (assignments) assignments->GetResourcesOfTask(&task, resources);
  return resources;
}
