/*
 * Owns the list of assignments and answers who is assigned to what. Questions about a task or an
 * identifier go through the index, which Index() rebuilds when it has been invalidated; questions
 * about a resource walk the whole list. Changes to the list must reach the index as well, and
 * listeners hear of them through FListeners. Listeners may change the list while being told, so
 * positions are looked up again after a notification. The resource texts shown for a task are
 * cached in the task and rebuilt here when marked stale.
 */
#include "TTMAssignmentManager.h"

#include <algorithm>
#include <unordered_set>

#include "ArrangeList.h"
#include "ITMKernel.h"
#include "ITMResource.h"
#include "ITMTask.h"
#include "TMTextCompare.h"

ITMAssignment* TTMAssignmentManager::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return FItems[static_cast<size_t>(index)].get();
}

// Each assignment goes through Delete, so listeners hear of every removal; the kernel's update
// bracket encloses them all. The manager also works without a kernel.
void TTMAssignmentManager::Clear() {
  if (FKernel) FKernel->BeginUpdate();
  try {
    while (!FItems.empty()) Delete(0);
  } catch (...) {
    // An exception must not leave the kernel inside an open update, so the bracket is closed
    // before it is passed on.
    if (FKernel) FKernel->EndUpdate();
    throw;
  }
  if (FKernel) FKernel->EndUpdate();
}

// Const for callers, though it may rebuild the tables. Lookups must come through here, since an
// invalidated index does not match the list.
const TTMAssignmentIndex& TTMAssignmentManager::Index() const {
  if (!FIndex.Valid()) FIndex.Rebuild(FItems);
  return FIndex;
}

void TTMAssignmentManager::TaskLinkChanged(TTMAssignment* assignment) {
  // Assign links the newest assignment: the index can follow that at once.
  if (!FItems.empty() && FItems.back().get() == assignment)
    FIndex.Relinked(assignment);
  else
    FIndex.Invalidate();
}

// A changed identifier can alter which assignment is the first of the old or the new one, so the
// tables are built afresh at the next lookup.
void TTMAssignmentManager::IdentifierChanged(TTMAssignment*) { FIndex.Invalidate(); }

TTMAssignment* TTMAssignmentManager::FindPair(const std::string& taskIdentifier,
                                              const std::string& resourceIdentifier) const {
  // Items are named by their identifiers' own text.
  TGuid task, resource;
  // Text that is not an identifier in its exact form matches nothing, so IndexOf gives -1 for it.
  if (!Guid::TryParseExact(taskIdentifier, task) || !Guid::TryParseExact(resourceIdentifier, resource)) return nullptr;
  return FindPair(task, resource);
}

TTMAssignment* TTMAssignmentManager::FindPair(const ITMTask& task, const ITMResource& resource) const {
  return FindPair(task.GetGuid(), resource.GetGuid());
}

TTMAssignment* TTMAssignmentManager::FindPair(const TGuid& task, const TGuid& resource) const {
  for (TTMAssignment* a = Index().FirstOfTask(task); a; a = TTMAssignmentIndex::NextOfTask(a)) {
    const ITMTask* t = a->GetTask();
    const ITMResource* r = a->GetResource();
    // The chain reflects the task's identifier at the time of filing, so the present one is
    // compared too. Either link can still be null on an assignment that came from AddAssignment
    // alone.
    if (t && r && t->GetGuid() == task && r->GetGuid() == resource) return a;
  }
  return nullptr;
}

ITMAssignment* TTMAssignmentManager::AddAssignment() {
  FItems.push_back(std::make_unique<TTMAssignment>(this));
  TTMAssignment* assignment = FItems.back().get();
  FIndex.Appended(assignment);
  const int index = GetCount() - 1;
  // Listeners are told while the task and the resource are still unset; Assign sends a change
  // event once both are linked.
  FListeners.Notify([&](IAssignmentEventListener& l) { l.OnAssignmentAdded(assignment, index); });
  return assignment;
}

ITMAssignment* TTMAssignmentManager::Assign(ITMTask* task, ITMResource* resource) {
  // An assignment always links a task and a resource.
  if (!task || !resource) return nullptr;
  // One pair has one assignment: assigning it again returns the existing one and sends no event.
  if (TTMAssignment* existing = FindPair(*task, *resource)) return existing;
  ITMAssignment* assignment = AddAssignment();
  assignment->SetTask(task);
  assignment->SetResource(resource);
  const int index = IndexOfAssignment(assignment);
  FListeners.Notify([&](IAssignmentEventListener& l) { l.OnAssignmentChanged(assignment, index); });
  return assignment;
}

void TTMAssignmentManager::Delete(int index) {
  if (index < 0 || index >= GetCount()) return;
  TTMAssignment* assignment = FItems[static_cast<size_t>(index)].get();
  FListeners.Notify([&](IAssignmentEventListener& l) { l.OnBeforeAssignmentDelete(assignment, index); });
  // Listeners may have changed the list meanwhile: remove this very assignment.
  const int at = IndexOfAssignment(assignment);
  // The search compares addresses only, so it also holds when a listener has already destroyed the
  // assignment; the result is then -1.
  if (at >= 0) {
    // The index has to let go first: the erase destroys the object, and the task's chain runs
    // through it.
    FIndex.Removed(assignment);
    FItems.erase(FItems.begin() + at);
  }
  FListeners.Notify([&](IAssignmentEventListener& l) { l.OnAssignmentDeleted(index); });
}

void TTMAssignmentManager::DeleteAssignment(ITMAssignment* assignment) {
  if (!assignment) return;
  // The identifier decides, not the object passed: the first assignment in the list that bears it
  // is deleted, and none if it is unknown.
  if (TTMAssignment* first = Index().ByIdentifier(assignment->GetIdentifier())) Delete(IndexOfAssignment(first));
}

void TTMAssignmentManager::DeleteAssignmentsOfTask(ITMTask* task) {
  if (!task) return;
  // The task's assignments, from the last to the first.
  std::vector<TTMAssignment*> doomed;
  // Collected before anything is deleted, because each deletion takes a link out of the chain
  // being walked.
  for (TTMAssignment* a = Index().FirstOfTask(task->GetGuid()); a; a = TTMAssignmentIndex::NextOfTask(a))
    if (a->GetTask() && a->GetTask()->GetGuid() == task->GetGuid()) doomed.push_back(a);
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    const int index = IndexOfAssignment(*it);
    if (index >= 0) Delete(index);
  }
}

void TTMAssignmentManager::DeleteAssignmentsOfResource(ITMResource* resource) {
  if (!resource) return;
  // Kept as a copy, so the comparison does not depend on the resource while listeners run.
  const std::string identifier = resource->GetIdentifier();
  // Going backwards, a deletion does not shift the positions still to come: removing 4 leaves 0 to
  // 3 in place.
  for (int i = GetCount() - 1; i >= 0; --i) {
    // A listener may have removed further assignments, leaving this position past the end.
    if (i >= GetCount()) continue;
    const ITMResource* r = FItems[static_cast<size_t>(i)]->GetResource();
    if (r && r->GetIdentifier() == identifier) Delete(i);
  }
}

void TTMAssignmentManager::Unassign(ITMTask* task, ITMResource* resource) {
  if (!task || !resource) return;
  const int index = IndexOf(task->GetIdentifier(), resource->GetIdentifier());
  if (index != -1) Delete(index);
}

ITMAssignment* TTMAssignmentManager::FindByIdentifier(const std::string& text) const {
  return Index().ByIdentifier(text);
}

int TTMAssignmentManager::IndexOf(const std::string& taskIdentifier, const std::string& resourceIdentifier) const {
  const TTMAssignment* a = FindPair(taskIdentifier, resourceIdentifier);
  return a ? IndexOfAssignment(a) : -1;
}

bool TTMAssignmentManager::IsAssigned(ITMTask* task, ITMResource* resource) const {
  if (!task || !resource) return false;
  return FindPair(*task, *resource) != nullptr;
}

// Replaces the contents of the list passed in; the resources come in the order of the assignments.
void TTMAssignmentManager::GetResourcesOfTask(ITMTask* task, std::vector<ITMResource*>& list) const {
  list.clear();
  if (!task) return;
  for (const TTMAssignment* a = Index().FirstOfTask(task->GetGuid()); a; a = TTMAssignmentIndex::NextOfTask(a)) {
    const ITMTask* t = a->GetTask();
    ITMResource* r = a->GetResource();
    if (t && r && t->GetGuid() == task->GetGuid()) list.push_back(r);
  }
}

void TTMAssignmentManager::GetTasksOfResource(ITMResource* resource, std::vector<ITMTask*>& list,
                                              bool openOnly) const {
  list.clear();
  if (!resource) return;
  const std::string identifier = resource->GetIdentifier();
  for (const auto& a : FItems) {
    ITMTask* t = a->GetTask();
    const ITMResource* r = a->GetResource();
    if (!t || !r || r->GetIdentifier() != identifier) continue;
    // With openOnly, completed tasks are left out.
    if (openOnly && t->GetCompleted()) continue;
    list.push_back(t);
  }
}

// Adds to the list instead of replacing it. What it already holds stays in front and is not
// repeated; only the new resources are sorted, by identifier. With R3 in the list and R2, R3 and
// R1 found, the result is R3, R1, R2.
void TTMAssignmentManager::GetResourcesOfTasks(const std::vector<ITMTask*>& tasks,
                                               std::vector<ITMResource*>& list) const {
  std::unordered_set<TGuid, TGuidHash> taskIdentifiers;
  for (const ITMTask* t : tasks)
    if (t) taskIdentifiers.insert(t->GetGuid());
  if (taskIdentifiers.empty()) return;

  std::vector<ITMResource*> found;
  std::unordered_set<const ITMResource*> seen(list.begin(), list.end());
  for (const auto& a : FItems) {
    const ITMTask* t = a->GetTask();
    ITMResource* r = a->GetResource();
    if (!t || !r || seen.count(r)) continue;
    if (!taskIdentifiers.count(t->GetGuid())) continue;
    seen.insert(r);
    found.push_back(r);
  }
  std::stable_sort(found.begin(), found.end(), [](const ITMResource* a, const ITMResource* b) {
    return TMText::CompareText(a->GetIdentifier(), b->GetIdentifier()) < 0;
  });
  list.insert(list.end(), found.begin(), found.end());
}

void TTMAssignmentManager::RebuildTexts(ITMTask* task) {
  // The flag spares the walk for a task whose texts are still current.
  if (!task || !task->GetAssignmentTextStale()) return;
  GetResourcesOfTask(task, FScratch);
  std::string names;
  std::string departments;
  for (const ITMResource* r : FScratch) {
    // The separator goes in only once there is text before it, so resources A and B give "A, B".
    if (names.empty())
      names = r->GetName();
    else
      names += ", " + r->GetName();
    if (departments.empty())
      departments = r->GetDepartment();
    else
      departments += ", " + r->GetDepartment();
  }
  FScratch.clear();
  task->SetResourceNames(names);
  task->SetResourceDepartments(departments);
  // Cleared last, so an exception on the way leaves the task stale and the next request tries
  // again.
  task->SetAssignmentTextStale(false);
}

std::string TTMAssignmentManager::GetResourceNamesText(ITMTask* task) {
  if (!task) return std::string();
  RebuildTexts(task);
  return task->GetResourceNames();
}

std::string TTMAssignmentManager::GetResourceDepartmentsText(ITMTask* task) {
  if (!task) return std::string();
  RebuildTexts(task);
  return task->GetResourceDepartments();
}

void TTMAssignmentManager::MarkTasksOfResourceStale(ITMResource* resource) {
  std::vector<ITMTask*> tasks;
  // Completed tasks are included, as their texts name the resource too. The texts themselves are
  // rebuilt only when asked for.
  GetTasksOfResource(resource, tasks, false);
  for (ITMTask* t : tasks) t->SetAssignmentTextStale(true);
}

// The count is what will be added, not the total: with 10 assignments held, 500 makes room for
// 510.
void TTMAssignmentManager::Reserve(size_t count) {
  FItems.reserve(FItems.size() + count);
  Index();  // built now, so that it grows with the list
  FIndex.Reserve(FItems.size() + count);
}

ITMAssignment* TTMAssignmentManager::AddStoredAssignment(const std::string& identifier, const std::string& name,
                                                         ITMTask* task, ITMResource* resource) {
  if (!task || !resource) return nullptr;
  // An identifier that cannot be read gives a fresh one.
  TGuid guid;
  const bool readable = Guid::TryParse(identifier, guid);
  if (!readable) guid = Guid::New();
  // Made complete first, so the lookups check and file it in one go.
  auto made = std::make_unique<TTMAssignment>(nullptr);
  // The assignment has no manager until it is accepted, so these setters have no manager to tell
  // about an item outside the list.
  made->SetParsedIdentifier(guid);
  made->SetName(name);
  made->SetTask(task);
  made->SetResource(resource);
  // The duplicate check below relies on tables that match the list, so an invalidated index is
  // rebuilt first.
  Index();
  // On refusal the new object is destroyed here, and neither the list nor the listeners notice.
  if (!FIndex.AppendedUnlessTaken(made.get())) return nullptr;
  made->SetManager(this);
  FItems.push_back(std::move(made));
  TTMAssignment* added = FItems.back().get();
  const int index = GetCount() - 1;
  // Unlike in AddAssignment, both links are set by now, so no change event follows.
  FListeners.Notify([&](IAssignmentEventListener& l) { l.OnAssignmentAdded(added, index); });
  return added;
}

// Compares addresses without touching the object, so a pointer to a deleted assignment may be
// passed. The search is linear.
int TTMAssignmentManager::IndexOfAssignment(const ITMAssignment* assignment) const {
  // From the end: the assignment just made is the one asked for most.
  for (size_t i = FItems.size(); i-- > 0;)
    if (FItems[i].get() == assignment) return static_cast<int>(i);
  return -1;
}

bool TTMAssignmentManager::Arrange(const std::vector<ITMAssignment*>& order) {
  std::vector<ITMAssignment*> before;
  before.reserve(FItems.size());
  for (const auto& a : FItems) before.push_back(a.get());
  if (!ArrangeOwned(FItems, order)) return false;
  // The chains of each task follow the list order.
  FIndex.Invalidate();
  for (size_t i = 0; i < FItems.size(); ++i) {
    // Only positions with a new occupant are reported: going from A, B, C to A, C, B tells of C at
    // 1 and B at 2.
    if (before[i] == FItems[i].get()) continue;
    ITMAssignment* assignment = FItems[i].get();
    const int index = static_cast<int>(i);
    FListeners.Notify([&](IAssignmentEventListener& l) { l.OnAssignmentChanged(assignment, index); });
  }
  return true;
}

void TTMAssignmentManager::NotifyAssignmentChanged(ITMAssignment* assignment) {
  const int index = IndexOfAssignment(assignment);
  // An assignment outside the list has no position to report, so nobody is told.
  if (index < 0) return;
  FListeners.Notify([&](IAssignmentEventListener& l) { l.OnAssignmentChanged(assignment, index); });
}
