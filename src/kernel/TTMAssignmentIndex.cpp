/*
 * Keeps two lookups over the manager's list: by task, leading to a chain linked through the
 * assignments, and by identifier, leading to the first holder and a count. Rebuild fills both in
 * list order, and the incremental calls keep that order or drop everything. While the index is
 * invalid the updating calls do nothing and lookups find nothing, so the owner rebuilds before
 * asking. The index owns none of the assignments.
 */
#include "TTMAssignmentIndex.h"

#include "ITMResource.h"
#include "ITMTask.h"
#include "TTMAssignment.h"

void TTMAssignmentIndex::Invalidate() {
  // The keys kept in the assignments are stale from here; each is written
  // again when its assignment is filed.
  FValid = false;
  FByTask.Clear();
  FByIdentifier.Clear();
}

void TTMAssignmentIndex::Rebuild(const TItems& items) {
  Invalidate();
  // Set before filling, because Reserve and Appended do nothing while the index is invalid.
  FValid = true;
  Reserve(items.size());
  for (const auto& a : items) Appended(a.get());
}

void TTMAssignmentIndex::Reserve(size_t count) {
  if (FValid) FByIdentifier.Reserve(count);
}

TTMAssignment* TTMAssignmentIndex::FirstOfTask(const TGuid& task) const {
  TTMAssignment* const* first = FByTask.Find(task);
  return first ? *first : nullptr;
}

TTMAssignment* TTMAssignmentIndex::NextOfTask(const TTMAssignment* assignment) {
  return assignment->FIndexKeys.NextOfTask;
}

TTMAssignment* TTMAssignmentIndex::ByIdentifier(const std::string& identifier) const {
  TGuid key;
  return Guid::TryParseExact(identifier, key) ? ByIdentifier(key) : nullptr;
}

TTMAssignment* TTMAssignmentIndex::ByIdentifier(const TGuid& key) const {
  const TFirst* first = FByIdentifier.Find(key);
  return first ? first->Assignment : nullptr;
}

// Walks a pointer to the link itself, so an empty chain and a longer one are handled alike; the
// walk costs the chain's length.
void TTMAssignmentIndex::Chain(TTMAssignment*& first, TTMAssignment* assignment) {
  assignment->FIndexKeys.NextOfTask = nullptr;
  TTMAssignment** link = &first;
  while (*link) link = &(*link)->FIndexKeys.NextOfTask;
  *link = assignment;
}

void TTMAssignmentIndex::FileTask(TTMAssignment* assignment) {
  const ITMTask* task = assignment->GetTask();
  auto& keys = assignment->FIndexKeys;
  keys.HasTask = task != nullptr;
  keys.NextOfTask = nullptr;
  if (task) {
    keys.Task = task->GetGuid();
    Chain(*FByTask.TryEmplace(keys.Task).first, assignment);
  }
}

void TTMAssignmentIndex::Appended(TTMAssignment* assignment) {
  if (!FValid) return;
  FileTask(assignment);
  assignment->FIndexKeys.Filed = true;
  TFirst& first = *FByIdentifier.TryEmplace(assignment->GetGuid()).first;
  // A later holder of the same identifier is only counted: two sharing one give the earlier
  // assignment and a Count of 2.
  if (!first.Assignment) first.Assignment = assignment;
  ++first.Count;
}

bool TTMAssignmentIndex::AppendedUnlessTaken(TTMAssignment* assignment) {
  if (!FValid) return false;
  const ITMTask* task = assignment->GetTask();
  const ITMResource* resource = assignment->GetResource();
  if (!task || !resource) return false;
  auto [first, made] = FByIdentifier.TryEmplace(assignment->GetGuid());
  if (!made) return false;
  const TGuid taskKey = task->GetGuid();
  // Walks the task's chain to its end, refusing a second pairing on the way.
  TTMAssignment** link = FByTask.TryEmplace(taskKey).first;
  for (; *link; link = &(*link)->FIndexKeys.NextOfTask) {
    const ITMTask* t = (*link)->GetTask();
    const ITMResource* r = (*link)->GetResource();
    if (t && r && t->GetGuid() == taskKey && r->GetGuid() == resource->GetGuid()) {
      // Takes back the identifier entry made above. The task's entry needs no undoing: a pairing
      // was found in its chain, so it was there before.
      FByIdentifier.Erase(assignment->GetGuid());
      return false;
    }
  }
  auto& keys = assignment->FIndexKeys;
  keys.HasTask = true;
  keys.Task = taskKey;
  keys.Filed = true;
  keys.NextOfTask = nullptr;
  *link = assignment;
  first->Assignment = assignment;
  first->Count = 1;
  return true;
}

void TTMAssignmentIndex::Unfile(TTMAssignment* assignment) {
  auto& keys = assignment->FIndexKeys;
  if (!keys.HasTask) return;
  // Uses the key stored at filing, since the assignment may already refer to its new task.
  TTMAssignment** first = FByTask.Find(keys.Task);
  if (!first) return;
  for (TTMAssignment** link = first; *link; link = &(*link)->FIndexKeys.NextOfTask) {
    if (*link != assignment) continue;
    *link = keys.NextOfTask;
    break;
  }
  keys.NextOfTask = nullptr;
  if (!*first) FByTask.Erase(keys.Task);
}

void TTMAssignmentIndex::Removed(TTMAssignment* assignment) {
  if (!FValid || !assignment->FIndexKeys.Filed) return;
  const TFirst* first = FByIdentifier.Find(assignment->GetGuid());
  if (first && first->Count > 1) {
    // Which one comes first after this one is known only to the list.
    Invalidate();
    return;
  }
  Unfile(assignment);
  if (first) FByIdentifier.Erase(assignment->GetGuid());
  assignment->FIndexKeys = {};
}

// Files at the chain's end, which matches list order only for the list's last assignment; the
// manager checks that before calling.
void TTMAssignmentIndex::Relinked(TTMAssignment* assignment) {
  if (!FValid || !assignment->FIndexKeys.Filed) return;
  Unfile(assignment);
  FileTask(assignment);
}
