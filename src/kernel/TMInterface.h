#pragma once
// The kernel's abstract classes and listener interfaces: what views and the
// command set see of the model.
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"
#include "ITMAssignment.h"
#include "ITMAssignmentManager.h"
#include "ITMFilter.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "TMListeners.h"
