#pragma once
// What the database fuzzers share: stopping loudly on a broken promise and
// telling an empty model.
#include <cstdio>
#include <cstdlib>

#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace FuzzKernel {
[[noreturn]] inline void Fail(const char* fuzzer, const char* what) {
  std::fprintf(stderr, "%s: %s\n", fuzzer, what);
  std::abort();
}

// No category, task, resource or assignment.
inline bool ModelEmpty(TTMFacade& k) {
  return k.CategoryManager().GetRootCategory()->GetChildCount() == 0 && k.TaskManager().GetCount() == 0 &&
         k.ResourceManager().GetCount() == 0 && k.AssignmentManager().GetCount() == 0;
}
}  // namespace FuzzKernel
