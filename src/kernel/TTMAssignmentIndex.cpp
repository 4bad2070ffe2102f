#include "TTMAssignmentIndex.h"

#include <algorithm>

#include "ITMTask.h"
#include "TMTextCompare.h"
#include "TTMAssignment.h"

namespace {
std::string TaskKey(const TTMAssignment* assignment) {
  const ITMTask* task = assignment->GetTask();
  return task ? TMText::UpperCase(task->GetIdentifier()) : std::string();
}
}  // namespace

void TTMAssignmentIndex::Invalidate() {
  FValid = false;
  FByTask.clear();
  FByIdentifier.clear();
  FKeys.clear();
}

void TTMAssignmentIndex::Rebuild(const TItems& items) {
  Invalidate();
  FValid = true;
  for (const auto& a : items) Appended(a.get());
}

const std::vector<TTMAssignment*>* TTMAssignmentIndex::OfTask(const std::string& taskIdentifier) const {
  auto it = FByTask.find(TMText::UpperCase(taskIdentifier));
  return it == FByTask.end() || it->second.empty() ? nullptr : &it->second;
}

TTMAssignment* TTMAssignmentIndex::ByIdentifier(const std::string& identifier) const {
  auto it = FByIdentifier.find(identifier);
  return it == FByIdentifier.end() || it->second.empty() ? nullptr : it->second.front();
}

void TTMAssignmentIndex::Appended(TTMAssignment* assignment) {
  if (!FValid) return;
  TKeys keys{TaskKey(assignment), assignment->GetIdentifier()};
  if (!keys.Task.empty()) FByTask[keys.Task].push_back(assignment);
  FByIdentifier[keys.Identifier].push_back(assignment);
  FKeys[assignment] = std::move(keys);
}

void TTMAssignmentIndex::Erase(std::vector<TTMAssignment*>& list, TTMAssignment* assignment) {
  auto it = std::find(list.begin(), list.end(), assignment);
  if (it != list.end()) list.erase(it);
}

void TTMAssignmentIndex::Removed(TTMAssignment* assignment) {
  if (!FValid) return;
  auto keys = FKeys.find(assignment);
  if (keys == FKeys.end()) return;
  if (!keys->second.Task.empty()) {
    auto it = FByTask.find(keys->second.Task);
    if (it != FByTask.end()) {
      Erase(it->second, assignment);
      if (it->second.empty()) FByTask.erase(it);
    }
  }
  auto it = FByIdentifier.find(keys->second.Identifier);
  if (it != FByIdentifier.end()) {
    Erase(it->second, assignment);
    if (it->second.empty()) FByIdentifier.erase(it);
  }
  FKeys.erase(keys);
}

void TTMAssignmentIndex::Relinked(TTMAssignment* assignment) {
  if (!FValid) return;
  auto keys = FKeys.find(assignment);
  if (keys == FKeys.end()) return;
  if (!keys->second.Task.empty()) {
    auto it = FByTask.find(keys->second.Task);
    if (it != FByTask.end()) {
      Erase(it->second, assignment);
      if (it->second.empty()) FByTask.erase(it);
    }
  }
  keys->second.Task = TaskKey(assignment);
  if (!keys->second.Task.empty()) FByTask[keys->second.Task].push_back(assignment);
}
