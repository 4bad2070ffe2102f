#pragma once
// Taking the value a sync did not keep: after a conflict the user may prefer
// the other side's value of the field. The task is rewritten with it in one
// update bracket; the next sync sends it on as an ordinary edit.
#include <string>

class ITMKernel;
struct TSyncConflict;

namespace ConflictChoice {
// False (nothing changed) when the field cannot be taken this way (the
// alarm) or the task is gone; `why` says which.
bool CanTakeOther(ITMKernel& kernel, const TSyncConflict& conflict, std::string* why = nullptr);
// Raises EPlenvarError when the rewritten task cannot be read.
bool TakeOther(ITMKernel& kernel, const TSyncConflict& conflict);
}  // namespace ConflictChoice
