#pragma once
// The kernel's abstract classes and listener interfaces: what views and the
// command set see of the model.
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "ITMCategory.h"
#include "TMListeners.h"
