#include "TTMAssignmentIndex.h"

#include <algorithm>

#include "ITMTask.h"
#include "TTMAssignment.h"

void TTMAssignmentIndex::Invalidate() {
  // The keys kept in the assignments are stale from here; each is written
  // again when its assignment is filed.
  FValid = false;
  FByTask.clear();
  FByIdentifier.clear();
}

void TTMAssignmentIndex::Rebuild(const TItems& items) {
  Invalidate();
  FValid = true;
  Reserve(items.size());
  for (const auto& a : items) Appended(a.get());
}

void TTMAssignmentIndex::Reserve(size_t count) {
  if (FValid) FByIdentifier.reserve(count);
}

const std::vector<TTMAssignment*>* TTMAssignmentIndex::OfTask(const TGuid& task) const {
  auto it = FByTask.find(task);
  return it == FByTask.end() || it->second.empty() ? nullptr : &it->second;
}

const std::vector<TTMAssignment*>* TTMAssignmentIndex::OfTask(const std::string& taskIdentifier) const {
  TGuid task;
  return Guid::TryParse(taskIdentifier, task) ? OfTask(task) : nullptr;
}

TTMAssignment* TTMAssignmentIndex::ByIdentifier(const std::string& identifier) const {
  TGuid key;
  return Guid::TryParseExact(identifier, key) ? ByIdentifier(key) : nullptr;
}

TTMAssignment* TTMAssignmentIndex::ByIdentifier(const TGuid& key) const {
  auto it = FByIdentifier.find(key);
  return it == FByIdentifier.end() ? nullptr : it->second.Assignment;
}

void TTMAssignmentIndex::FileTask(TTMAssignment* assignment) {
  const ITMTask* task = assignment->GetTask();
  auto& keys = assignment->FIndexKeys;
  keys.HasTask = task != nullptr;
  if (task) {
    keys.Task = task->GetGuid();
    FByTask[keys.Task].push_back(assignment);
  }
}

void TTMAssignmentIndex::Appended(TTMAssignment* assignment) {
  if (!FValid) return;
  FileTask(assignment);
  assignment->FIndexKeys.Filed = true;
  TFirst& first = FByIdentifier[assignment->GetGuid()];
  if (!first.Assignment) first.Assignment = assignment;
  ++first.Count;
}

void TTMAssignmentIndex::Erase(std::vector<TTMAssignment*>& list, TTMAssignment* assignment) {
  auto it = std::find(list.begin(), list.end(), assignment);
  if (it != list.end()) list.erase(it);
}

void TTMAssignmentIndex::Unfile(TTMAssignment* assignment) {
  const auto& keys = assignment->FIndexKeys;
  if (!keys.HasTask) return;
  auto it = FByTask.find(keys.Task);
  if (it == FByTask.end()) return;
  Erase(it->second, assignment);
  if (it->second.empty()) FByTask.erase(it);
}

void TTMAssignmentIndex::Removed(TTMAssignment* assignment) {
  if (!FValid || !assignment->FIndexKeys.Filed) return;
  auto first = FByIdentifier.find(assignment->GetGuid());
  if (first != FByIdentifier.end() && first->second.Count > 1) {
    // Which one comes first after this one is known only to the list.
    Invalidate();
    return;
  }
  Unfile(assignment);
  if (first != FByIdentifier.end()) FByIdentifier.erase(first);
  assignment->FIndexKeys = {};
}

void TTMAssignmentIndex::Relinked(TTMAssignment* assignment) {
  if (!FValid || !assignment->FIndexKeys.Filed) return;
  Unfile(assignment);
  FileTask(assignment);
}
