/*
 * Records changes to tasks, categories, resources, assignments and the filter as steps that can be
 * undone and redone. A base copy holds the records of the last committed state; the listener
 * methods only note which items a change touches, and Commit() compares those items with the base
 * to get their records before and after. Undo() and Redo() write one side of a step back through
 * the managers, then bring the base in line with the lists. The base has to match the live items
 * while no change is open, or the next step would store a wrong "before".
 */
#include "TChangeHistory.h"

#include <algorithm>

#include "Clock.h"
#include "ITMFilter.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "Translate.h"

namespace {
// The merged order of a list: the items that are not placed keep their order
// and fill the positions the placed ones leave free.
template <class T>
std::vector<T*> MergeOrder(const std::vector<T*>& free, std::vector<std::pair<int, T*>> placed) {
  // The merge below takes the placed items from front to back, so they must be in order of
  // position. The stable sort keeps items with the same position in the order they were given.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T*> order;
  order.reserve(free.size() + placed.size());
  size_t f = 0, p = 0;
  while (f < free.size() || p < placed.size()) {
    // A placed item is due once the result has reached its position, or when no free item is left
    // to fill the gap. With free A, B, C and placed X at 1 and Y at 3 the result is A, X, B, Y, C;
    // a position past the end simply puts the item last.
    if (p < placed.size() && (placed[p].first <= static_cast<int>(order.size()) || f == free.size()))
      order.push_back(placed[p++].second);
    else
      order.push_back(free[f++]);
  }
  return order;
}

bool Has(const TGuid& id, const std::unordered_set<TGuid, TGuidHash>& set) { return set.count(id) > 0; }

// Returns a reference into the entry, so the entry must outlive its use.
const std::string& Record(const auto& entry, bool before) { return before ? entry.Before : entry.After; }
}  // namespace

// Listens to the kernel, the managers and, if there is one, the filter, then takes the present
// state as the base. A limit of 0 steps is raised to 1, because the newest step is kept in any
// case.
TChangeHistory::TChangeHistory(TTMFacade& kernel, size_t maxSteps, size_t maxBytes)
    : FKernel(kernel), FFilter(kernel.GetFilter()), FMaxSteps(std::max<size_t>(1, maxSteps)), FMaxBytes(maxBytes) {
  FKernel.AddListener(this);
  FKernel.TaskManager().AddListener(this);
  FKernel.TaskManager().AddStateObserver(this);
  FKernel.CategoryManager().AddListener(this);
  FKernel.ResourceManager().AddListener(this);
  FKernel.AssignmentManager().AddListener(this);
  if (FFilter) FFilter->AddListener(this);
  BuildBase();
}

// Signs off everywhere the constructor signed on, in reverse order. The kernel and the filter must
// therefore still exist when the history goes.
TChangeHistory::~TChangeHistory() {
  if (FFilter) FFilter->RemoveListener(this);
  FKernel.AssignmentManager().RemoveListener(this);
  FKernel.ResourceManager().RemoveListener(this);
  FKernel.CategoryManager().RemoveListener(this);
  FKernel.TaskManager().RemoveStateObserver(this);
  FKernel.TaskManager().RemoveListener(this);
  FKernel.RemoveListener(this);
}

// ---- captions -----------------------------------------------------------------

std::string TChangeHistory::UndoCaption() const {
  return FUndo.empty() ? PlTr("TChangeHistory", "Undo")
                       : PlTrArgs(PlTr("TChangeHistory", "Undo %1"), {FUndo.back()->Caption});
}

std::string TChangeHistory::RedoCaption() const {
  return FRedo.empty() ? PlTr("TChangeHistory", "Redo")
                       : PlTrArgs(PlTr("TChangeHistory", "Redo %1"), {FRedo.back()->Caption});
}

// Labels may nest: the counter lets the outermost one set the caption, and inner ones change
// nothing. An operation made of smaller labelled ones thus keeps its own name.
TChangeHistory::TLabel::TLabel(TChangeHistory& history, std::string caption, bool countTasks) : FHistory(history) {
  if (FHistory.FLabels++ == 0) {
    FHistory.FLabel = std::move(caption);
    FHistory.FLabelCountsTasks = countTasks;
  }
}

TChangeHistory::TLabel::~TLabel() {
  // The caption is read in Commit(), so a label has to live until the update it names has ended.
  // If it goes earlier, the step gets a caption derived from its counters.
  if (--FHistory.FLabels == 0) FHistory.FLabel.clear();
}

// An explicit label wins. Otherwise the counters are tested from the change that explains the
// others down to plain edits: deleting a category may also change tasks, and the step is still
// called "Delete Category". It needs the filled task entries for the number and FPending for the
// counters, so Commit() calls it between the two.
std::string TChangeHistory::CaptionOf(const TStep& step) const {
  const size_t n = step.Tasks.Entries.size();
  const std::string tasks =
      " " + PlTrArgs(n == 1 ? PlTr("TChangeHistory", "(%1 task)") : PlTr("TChangeHistory", "(%1 tasks)"), {std::to_string(n)});
  const TPending& p = FPending;
  if (!FLabel.empty()) return FLabelCountsTasks ? FLabel + tasks : FLabel;
  if (p.CategoriesDeleted) return PlTr("TChangeHistory", "Delete Category");
  if (p.CategoriesAdded) return PlTr("TChangeHistory", "New Category");
  if (p.CategoriesSorted) return PlTr("TChangeHistory", "Sort Categories");
  if (p.CategoriesMoved) return PlTr("TChangeHistory", "Move Category");
  if (p.TasksDeleted) return PlTr("TChangeHistory", "Delete Task(s)");
  if (p.ResourcesDeleted) return PlTr("TChangeHistory", "Delete Resource");
  if (p.ResourcesAdded) return PlTr("TChangeHistory", "New Resource");
  if (p.TasksAdded) return p.TasksAdded == 1 ? PlTr("TChangeHistory", "New Task") : PlTr("TChangeHistory", "New Tasks") + tasks;
  if (p.CategoriesChanged) return PlTr("TChangeHistory", "Edit Category");
  if (p.ResourcesChanged) return PlTr("TChangeHistory", "Edit Resource");
  if (p.TasksMoved) return PlTr("TChangeHistory", "Move Task");
  if ((p.AssignmentsAdded || p.AssignmentsDeleted) && !p.TasksChanged) return PlTr("TChangeHistory", "Change Assignments");
  if (n > 1) return PlTr("TChangeHistory", "Edit Tasks") + tasks;
  return PlTr("TChangeHistory", "Edit Task");
}

// ---- recording ----------------------------------------------------------------

TChangeHistory::TPending& TChangeHistory::Open() {
  // The first change opens the step, and later ones join it until it is committed. Whether it
  // began outside an update is settled here once and holds for the whole step.
  if (!FPending.Open) {
    FPending.Open = true;
    // A change outside a bracket waits for CommitPending.
    FPending.Outside = FKernel.IsNotUpdating();
    // No end of an update will commit this step, so the owner is told at once that something is
    // waiting.
    if (FPending.Outside && FOnChange) FOnChange();
  }
  return FPending;
}

void TChangeHistory::OnBeginUpdate() {}

void TChangeHistory::OnEndUpdate() {
  // A step that began outside an update is not closed here, even if changes of this update joined
  // it; it stays open for CommitPending().
  if (Recording() && FPending.Open && !FPending.Outside) Commit();
}

void TChangeHistory::CommitPending() {
  // Does nothing while an update runs, since the step would be cut in the middle of an operation.
  if (FPending.Open && FKernel.IsNotUpdating() && Recording()) Commit();
}

void TChangeHistory::OnAfterLoad(TStream*, bool) {
  // A load replaces what the steps refer to, so the history starts again from the loaded state.
  if (FApplying) return;
  Reset();
}

void TChangeHistory::OnTasksCleared() {
  // Only a mark: Commit() sees it and resets the history in place of building a step.
  if (Recording()) Open().Cleared = true;
}

void TChangeHistory::OnTaskAdded(ITMTask* task, int) {
  if (!Recording() || !task) return;
  TPending& p = Open();
  // Only the identifier is noted. The record is written at commit, so a task added and then edited
  // in the same step gives one entry with its final state.
  p.Tasks.Add(task->GetGuid());
  p.Tasks.OrderChanged = true;
  ++p.TasksAdded;
}

void TChangeHistory::OnBeforeTaskDelete(ITMTask* task, int) {
  if (!Recording() || !task) return;
  TPending& p = Open();
  // The task still exists at this point, so its GUID can be read. Its record need not be saved
  // here, because the base still holds the state from before the step.
  p.Tasks.Add(task->GetGuid());
  p.Tasks.OrderChanged = true;
  ++p.TasksDeleted;
}

void TChangeHistory::OnTaskChanged(ITMTask* task, int) {
  if (!Recording() || !task) return;
  TPending& p = Open();
  p.Tasks.Add(task->GetGuid());
  ++p.TasksChanged;
}

void TChangeHistory::OnTaskMoved(int fromIndex, int toIndex) {
  if (!Recording()) return;
  TPending& p = Open();
  TTMTaskManager& tasks = FKernel.TaskManager();
  // The tasks at both ends are noted and get their old and new positions. Those in between keep
  // their order among themselves and fall into place in MergeOrder. An index outside the list is
  // skipped.
  for (int i : {fromIndex, toIndex})
    if (i >= 0 && i < tasks.GetCount()) p.Tasks.Add(tasks.GetItem(i)->GetGuid());
  p.Tasks.OrderChanged = true;
  ++p.TasksMoved;
}

void TChangeHistory::OnCategoryAdded(ITMCategory* category, int) {
  // The root is left out because the base has no record of it: RebuildCategoryBase() starts with
  // its children.
  if (!Recording() || !category || category->IsRoot()) return;
  TPending& p = Open();
  p.Categories.Add(category->GetGuid());
  ++p.CategoriesAdded;
}

void TChangeHistory::OnBeforeCategoryDelete(ITMCategory* category, int) {
  if (!Recording() || !category) return;
  TPending& p = Open();
  p.Categories.Add(category->GetGuid());
  ++p.CategoriesDeleted;
}

void TChangeHistory::OnCategoryChanged(ITMCategory* category, int) {
  if (!Recording() || !category || category->IsRoot()) return;
  TPending& p = Open();
  p.Categories.Add(category->GetGuid());
  ++p.CategoriesChanged;
}

// Notes all children of the parent, since a move or a sort can shift the index of each of them,
// not just of the one that was dragged.
void TChangeHistory::TouchCategoryChildren(ITMCategory* parent) {
  if (!parent) return;
  TPending& p = Open();
  for (int i = 0; i < parent->GetChildCount(); ++i) p.Categories.Add(parent->GetChild(i)->GetGuid());
}

void TChangeHistory::OnCategoryChildMoved(ITMCategory* parent, int, int) {
  if (!Recording()) return;
  TouchCategoryChildren(parent);
  ++Open().CategoriesMoved;
}

void TChangeHistory::OnCategoryChildrenSorted(ITMCategory* parent) {
  if (!Recording()) return;
  TouchCategoryChildren(parent);
  ++Open().CategoriesSorted;
}

void TChangeHistory::OnCategoriesMoved(const std::vector<std::string>& identifiers) {
  if (!Recording()) return;
  TPending& p = Open();
  // Identifiers that no longer lead to a category are skipped. The whole group counts as one move,
  // and that counter serves the caption only.
  for (const std::string& id : identifiers)
    if (ITMCategory* c = FKernel.CategoryManager().FindByIdentifier(id)) p.Categories.Add(c->GetGuid());
  ++p.CategoriesMoved;
}

void TChangeHistory::OnCategoryOutdented(ITMCategory* category) {
  if (!Recording() || !category) return;
  TPending& p = Open();
  p.Categories.Add(category->GetGuid());
  ++p.CategoriesMoved;
}

void TChangeHistory::OnResourceAdded(ITMResource* resource, int) {
  if (!Recording() || !resource) return;
  TPending& p = Open();
  p.Resources.Add(resource->GetGuid());
  p.Resources.OrderChanged = true;
  ++p.ResourcesAdded;
}

void TChangeHistory::OnBeforeResourceDelete(ITMResource* resource, int) {
  if (!Recording() || !resource) return;
  TPending& p = Open();
  p.Resources.Add(resource->GetGuid());
  p.Resources.OrderChanged = true;
  ++p.ResourcesDeleted;
}

void TChangeHistory::OnResourceChanged(ITMResource* resource, int) {
  if (!Recording() || !resource) return;
  TPending& p = Open();
  p.Resources.Add(resource->GetGuid());
  ++p.ResourcesChanged;
}

void TChangeHistory::OnAssignmentAdded(ITMAssignment* assignment, int) {
  if (!Recording() || !assignment) return;
  TPending& p = Open();
  p.Assignments.Add(assignment->GetGuid());
  p.Assignments.OrderChanged = true;
  ++p.AssignmentsAdded;
}

void TChangeHistory::OnBeforeAssignmentDelete(ITMAssignment* assignment, int) {
  if (!Recording() || !assignment) return;
  TPending& p = Open();
  p.Assignments.Add(assignment->GetGuid());
  p.Assignments.OrderChanged = true;
  ++p.AssignmentsDeleted;
}

void TChangeHistory::OnAssignmentChanged(ITMAssignment* assignment, int) {
  if (!Recording() || !assignment) return;
  Open().Assignments.Add(assignment->GetGuid());
}

void TChangeHistory::OnFilterChanged() {
  if (!Recording()) return;
  // Choosing what the list shows is no step of its own: it is taken as the
  // starting point, unless it happens as part of a change.
  if (FPending.Open || !FKernel.IsNotUpdating())
    Open().Filter = true;
  else if (FFilter)
    FBaseFilter = FWriter.Filter(*FFilter);
}

void TChangeHistory::TaskStateChanged(ITMTask* task) {
  // A task of the open step keeps its record from before the step; the
  // change goes with the step's "after".
  if (FApplying || !task || FPending.Tasks.Seen.count(task->GetGuid())) return;
  // For a change that is not to become a step: the base record is replaced quietly. Otherwise the
  // next step would take the older state as its "before", and undoing it would also take back this
  // change. A task the base does not know yet is ignored, as its record is written when its step
  // is committed.
  auto base = FBaseTasks.Records.find(task->GetGuid());
  if (base != FBaseTasks.Records.end()) base->second = FWriter.Task(*static_cast<TTMTask*>(task));
}

// ---- the committed state ------------------------------------------------------

void TChangeHistory::BuildBase() {
  // Writes a record of each item, so the cost grows with the whole list. It runs at the start and
  // on a reset; a commit or an undo updates the base from the touched items instead.
  FBaseTasks = {};
  FBaseResources = {};
  FBaseAssignments = {};
  TTMTaskManager& tasks = FKernel.TaskManager();
  FBaseTasks.Records.reserve(static_cast<size_t>(tasks.GetCount()));
  FBaseTasks.Order.reserve(static_cast<size_t>(tasks.GetCount()));
  for (int i = 0; i < tasks.GetCount(); ++i) {
    const TTMTask* t = tasks.GetItem(i);
    FBaseTasks.Records.emplace(t->GetGuid(), FWriter.Task(*t));
    FBaseTasks.Order.push_back(t->GetGuid());
  }
  TTMResourceManager& resources = FKernel.ResourceManager();
  for (int i = 0; i < resources.GetCount(); ++i) {
    const ITMResource* r = resources.GetItem(i);
    FBaseResources.Records.emplace(r->GetGuid(), FWriter.Resource(*r));
    FBaseResources.Order.push_back(r->GetGuid());
  }
  TTMAssignmentManager& assignments = FKernel.AssignmentManager();
  for (int i = 0; i < assignments.GetCount(); ++i) {
    const ITMAssignment* a = assignments.GetItem(i);
    FBaseAssignments.Records.emplace(a->GetGuid(), FWriter.Assignment(*a));
    FBaseAssignments.Order.push_back(a->GetGuid());
  }
  RebuildCategoryBase(FBaseCategories);
  FBaseFilter = FFilter ? FWriter.Filter(*FFilter) : std::string();
}

void TChangeHistory::RebuildCategoryBase(std::unordered_map<TGuid, TBaseCategory, TGuidHash>& into) {
  into.clear();
  // Walks the tree with a stack of its own instead of recursion. What is stored is the index among
  // siblings, so the order in which parents are visited does not matter. The root supplies the
  // starting point but gets no entry.
  std::vector<const TTMCategory*> stack{FKernel.CategoryManager().GetRootCategory()};
  while (!stack.empty()) {
    const TTMCategory* c = stack.back();
    stack.pop_back();
    for (int i = 0; i < c->GetChildCount(); ++i) {
      const TTMCategory* child = c->GetChildCategory(i);
      into[child->GetGuid()] = TBaseCategory{FWriter.Category(*child), i};
      stack.push_back(child);
    }
  }
}

// An estimate, not an exact figure. A string with a capacity above 15 is counted with a block of
// its own, including the closing zero: capacity 40 adds 41 bytes, while capacity 15 adds none
// because the text is taken to lie within the string object.
size_t TChangeHistory::BaseBytes() const {
  size_t bytes = FBaseFilter.capacity();
  for (const TBaseList* list : {&FBaseTasks, &FBaseResources, &FBaseAssignments}) {
    bytes += list->Order.capacity() * sizeof(TGuid);
    // A node of the table: its key, the string and two pointers.
    for (const auto& [id, record] : list->Records)
      bytes += sizeof(id) + sizeof(record) + 2 * sizeof(void*) + (record.capacity() > 15 ? record.capacity() + 1 : 0);
    bytes += list->Records.bucket_count() * sizeof(void*);
  }
  for (const auto& [id, c] : FBaseCategories)
    bytes += sizeof(id) + sizeof(c) + 2 * sizeof(void*) + (c.Record.capacity() > 15 ? c.Record.capacity() + 1 : 0);
  return bytes;
}

void TChangeHistory::Reset() {
  // The open step goes first along with everything recorded: its notes refer to a base that is
  // about to be replaced.
  FPending = TPending{};
  FUndo.clear();
  FRedo.clear();
  FStepBytes = 0;
  FRestoredTasks.clear();
  FRestoredCategories.clear();
  BuildBase();
  Changed();
}

void TChangeHistory::Changed() {
  if (FOnChange) FOnChange();
}

// ---- committing a step -------------------------------------------------------

namespace {
// Fills the entries of one list kind: `before` from the committed records,
// `after` from the list as it is; `write` gives an item's record.
template <class Item, class Write>
void CommitList(const std::vector<Item*>& items, const auto& touched, auto& base, auto& out, Write write) {
  // Without touched items there is nothing to compare, and the base stays as it is.
  if (touched.Items.empty()) return;
  const bool order = touched.OrderChanged;
  // Finds the touched items of the live list with their positions in one pass, so that the loop
  // over the entries needs no search of its own. An identifier missing here belongs to an item
  // that is gone.
  std::unordered_map<TGuid, std::pair<Item*, int>, TGuidHash> now;
  for (size_t i = 0; i < items.size(); ++i)
    if (Has(items[i]->GetGuid(), touched.Seen)) now.emplace(items[i]->GetGuid(), std::make_pair(items[i], static_cast<int>(i)));
  // Old positions are looked up only when the order changed. They come from the base order, which
  // still shows the list as it was before the step.
  std::unordered_map<TGuid, int, TGuidHash> was;
  if (order)
    for (size_t i = 0; i < base.Order.size(); ++i)
      if (Has(base.Order[i], touched.Seen)) was.emplace(base.Order[i], static_cast<int>(i));
  // Builds one entry per touched item and moves its base record on to the new state at the same
  // time. Present in the base only means deleted, present in the list only means added, and both
  // means changed or moved.
  for (const TGuid& id : touched.Items) {
    typename std::remove_reference_t<decltype(out.Entries)>::value_type e;
    e.Id = id;
    if (auto b = base.Records.find(id); b != base.Records.end()) {
      e.HasBefore = true;
      e.Before = b->second;
    }
    if (auto a = now.find(id); a != now.end()) {
      e.HasAfter = true;
      e.After = write(*a->second.first);
      e.AfterIndex = a->second.second;
    }
    if (order) {
      if (auto w = was.find(id); w != was.end()) e.BeforeIndex = w->second;
    } else {
      // The order did not change, so both positions are made equal and the test in Commit() sees
      // no move.
      e.BeforeIndex = e.AfterIndex;
    }
    if (!e.HasBefore && !e.HasAfter) continue;  // made and gone within the step
    if (e.HasAfter)
      base.Records[id] = e.After;
    else
      base.Records.erase(id);
    // Drops an item that was announced but ended as it began. With a changed order it is kept,
    // because its position is needed to arrange the list later.
    if (!order && e.HasBefore == e.HasAfter && e.Before == e.After) continue;
    out.Entries.push_back(std::move(e));
  }
  if (order) {
    out.OrderChanged = true;
    // The whole order is taken over, not just the touched part, since untouched items may have
    // shifted too.
    base.Order.clear();
    base.Order.reserve(items.size());
    for (Item* item : items) base.Order.push_back(item->GetGuid());
  }
}

template <class Manager, class Item>
std::vector<Item*> ItemsOf(const Manager& manager) {
  std::vector<Item*> items;
  items.reserve(static_cast<size_t>(manager.GetCount()));
  for (int i = 0; i < manager.GetCount(); ++i) items.push_back(manager.GetItem(i));
  return items;
}
}  // namespace

void TChangeHistory::CommitTasks(TKindChanges& out) {
  CommitList(ItemsOf<TTMTaskManager, TTMTask>(FKernel.TaskManager()), FPending.Tasks, FBaseTasks, out,
             [&](const TTMTask& t) { return FWriter.Task(t); });
}

void TChangeHistory::CommitResources(TKindChanges& out) {
  CommitList(ItemsOf<TTMResourceManager, ITMResource>(FKernel.ResourceManager()), FPending.Resources, FBaseResources,
             out, [&](const ITMResource& r) { return FWriter.Resource(r); });
}

void TChangeHistory::CommitAssignments(TKindChanges& out) {
  CommitList(ItemsOf<TTMAssignmentManager, ITMAssignment>(FKernel.AssignmentManager()), FPending.Assignments,
             FBaseAssignments, out, [&](const ITMAssignment& a) { return FWriter.Assignment(a); });
}

void TChangeHistory::CommitCategories(TKindChanges& out) {
  if (FPending.Categories.Items.empty()) return;
  std::unordered_map<TGuid, TBaseCategory, TGuidHash> now;
  // The tree is recorded afresh rather than patched. One insertion moves the siblings behind it,
  // and the base must hold the new index of those as well, though only touched categories become
  // entries.
  RebuildCategoryBase(now);
  for (const TGuid& id : FPending.Categories.Items) {
    TEntry e;
    e.Id = id;
    if (auto b = FBaseCategories.find(id); b != FBaseCategories.end()) {
      e.HasBefore = true;
      e.Before = b->second.Record;
      e.BeforeIndex = b->second.Index;
    }
    if (auto a = now.find(id); a != now.end()) {
      e.HasAfter = true;
      e.After = a->second.Record;
      e.AfterIndex = a->second.Index;
    }
    // Made and removed within the same step: there is no state to go back to on either side.
    if (!e.HasBefore && !e.HasAfter) continue;
    out.Entries.push_back(std::move(e));
  }
  // A category's position is among its siblings: any change may shift them.
  out.OrderChanged = !out.Entries.empty();
  FBaseCategories = std::move(now);
}

bool TChangeHistory::CommitFilter(TStep& step) {
  if (!FFilter) return false;
  std::string now = FWriter.Filter(*FFilter);
  // Compared as bytes, so a filter that was changed and set back counts as unchanged.
  if (now == FBaseFilter) return false;
  step.HasFilter = true;
  // The old base moves into the step before it is overwritten. The new record is then copied into
  // the base first and moved into the step last, because the move leaves it without its value.
  step.FilterBefore = std::move(FBaseFilter);
  FBaseFilter = now;
  step.FilterAfter = std::move(now);
  return true;
}

// Closes the open step: builds the entries of each kind, which also moves the base forward, then
// decides whether anything is left worth a step. Without a real change the pending notes are
// dropped and no step appears.
void TChangeHistory::Commit() {
  if (!FPending.Open) return;
  if (FPending.Cleared) {
    // The whole list went (a failed load): nothing before it can be taken back.
    Reset();
    return;
  }
  auto step = std::make_unique<TStep>();
  CommitCategories(step->Categories);
  CommitResources(step->Resources);
  CommitTasks(step->Tasks);
  CommitAssignments(step->Assignments);
  // Entries kept for their positions may all have stayed as they were (a
  // sort of sorted categories, a move onto itself): then nothing changed.
  auto changed = [](const TKindChanges& k) {
    // Tells a real change from an entry kept for its position. A category with the same record
    // that went from index 2 to 0 counts; one at index 2 both times does not.
    return std::any_of(k.Entries.begin(), k.Entries.end(), [](const TEntry& e) {
      return e.HasBefore != e.HasAfter || e.Before != e.After || e.BeforeIndex != e.AfterIndex;
    });
  };
  const bool items = changed(step->Categories) || changed(step->Resources) || changed(step->Tasks) ||
                     changed(step->Assignments);
  // A filter change is stored only along with changed items. On its own it just becomes the new
  // starting point, as in OnFilterChanged().
  if (items)
    CommitFilter(*step);
  else if (FFilter)
    FBaseFilter = FWriter.Filter(*FFilter);
  // Must come before FPending is emptied, as the caption is chosen from its counters, and after
  // the task entries are filled, as it may show their number.
  if (items) step->Caption = CaptionOf(*step);
  FPending = TPending{};
  if (!items) {
    Changed();
    return;
  }
  FRedo.clear();
  Push(std::move(step));
  Trim();
  Changed();
}

namespace {
size_t SizeOf(const std::string& s) { return sizeof(s) + (s.capacity() > 15 ? s.capacity() + 1 : 0); }
}  // namespace

void TChangeHistory::Push(std::unique_ptr<TStep> step) {
  size_t bytes = sizeof(TStep) + SizeOf(step->Caption) + SizeOf(step->FilterBefore) + SizeOf(step->FilterAfter);
  for (const TKindChanges* k : {&step->Categories, &step->Resources, &step->Tasks, &step->Assignments}) {
    bytes += k->Entries.capacity() * sizeof(TEntry);
    // The two string objects are already part of sizeof(TEntry), so only their separate blocks are
    // added here.
    for (const TEntry& e : k->Entries) bytes += SizeOf(e.Before) + SizeOf(e.After) - 2 * sizeof(std::string);
  }
  step->Bytes = bytes;
  FStepBytes += bytes;
  FUndo.push_back(std::move(step));
}

void TChangeHistory::Trim() {
  // The newest step always stays; redo steps go before undo steps.
  auto total = [&] { return FUndo.size() + FRedo.size(); };
  // The front of the redo list is the step undone first and the last one redo would reach. After
  // undoing C and then B the list is C, B; dropping C leaves B, which still fits the present
  // state. Dropping from the other end would leave a gap.
  while ((total() > FMaxSteps || FStepBytes > FMaxBytes) && !FRedo.empty()) {
    FStepBytes -= FRedo.front()->Bytes;
    FRedo.pop_front();
  }
  // The front is the oldest step. The guard on the size lets a single step stay even if it alone
  // exceeds the byte limit.
  while ((FUndo.size() > FMaxSteps || FStepBytes > FMaxBytes) && FUndo.size() > 1) {
    FStepBytes -= FUndo.front()->Bytes;
    FUndo.pop_front();
  }
}

// ---- undo and redo ------------------------------------------------------------

bool TChangeHistory::Undo() {
  CommitPending();
  if (FUndo.empty() || !FKernel.IsNotUpdating()) return false;
  std::unique_ptr<TStep> step = std::move(FUndo.back());
  FUndo.pop_back();
  Apply(*step, TSide::Before);
  FRedo.push_back(std::move(step));
  Changed();
  return true;
}

bool TChangeHistory::Redo() {
  // If this turns a waiting change into a step, the redo steps are dropped and the call returns
  // false: they belonged to a state that has since been changed.
  CommitPending();
  if (FRedo.empty() || !FKernel.IsNotUpdating()) return false;
  std::unique_ptr<TStep> step = std::move(FRedo.back());
  FRedo.pop_back();
  Apply(*step, TSide::After);
  FUndo.push_back(std::move(step));
  Changed();
  return true;
}

// Brings the items of a step to the chosen side. The order follows what depends on what: tasks
// need their categories, assignments need tasks and resources, categories are deleted only after
// their tasks have been rewritten, and lists are arranged once the right items are in them.
void TChangeHistory::Apply(const TStep& step, TSide side) {
  FRestoredTasks.clear();
  FRestoredCategories.clear();
  {
    // Clears the flag when the block is left, also by an exception; a flag left set would keep the
    // history in its applying state.
    struct TApplying {
      bool& Flag;
      ~TApplying() { Flag = false; }
    } applying{FApplying};
    FApplying = true;
    // Declared after the guard and so destroyed before it: the update ends while FApplying is
    // still true, and what it sets off is not taken for a new change by the user.
    TUpdateBracket bracket(FKernel);
    ApplyCategoriesBefore(step.Categories, side);
    // An assignment that goes may hold the pair of task and resource that
    // one coming back needs (the editor replaces a task's assignments).
    DeleteAbsentAssignments(step.Assignments, side);
    ApplyResources(step.Resources, side);
    ApplyTasks(step.Tasks, side);
    ApplyAssignments(step.Assignments, side);
    DeleteAbsent(step, side);
    ApplyCategoriesAfter(step.Categories, side);
    ArrangeLists(step, side);
    if (step.HasFilter && FFilter)
      ItemRecords::ApplyFilter(ItemRecords::ReadFilter(side == TSide::Before ? step.FilterBefore : step.FilterAfter),
                               *FFilter);
    UpdateBase(step, side);
  }
  // Lists the tasks and categories that exist on the side just applied, leaving out those that
  // were removed.
  const bool before = side == TSide::Before;
  for (const TEntry& e : step.Tasks.Entries)
    if (before ? e.HasBefore : e.HasAfter) FRestoredTasks.push_back(Guid::ToString(e.Id));
  for (const TEntry& e : step.Categories.Entries)
    if (before ? e.HasBefore : e.HasAfter) FRestoredCategories.push_back(Guid::ToString(e.Id));
}

// Creates the missing categories and corrects the names, images and parents of the others. Nothing
// is deleted yet, since tasks may still lie in a category that has to go; ApplyCategoriesAfter()
// does that.
void TChangeHistory::ApplyCategoriesBefore(const TKindChanges& changes, TSide side) {
  const bool before = side == TSide::Before;
  TTMCategoryManager& categories = FKernel.CategoryManager();
  // A top-level category names the root as its parent, so the root's GUID must lead to the root
  // too.
  auto find = [&](const TGuid& id) -> TTMCategory* {
    if (id == categories.GetRootCategory()->GetGuid()) return categories.GetRootCategory();
    return categories.FindCategory(Guid::ToString(id));
  };
  // Missing categories come back under their parents, parents first.
  std::vector<const TEntry*> missing;
  for (const TEntry& e : changes.Entries)
    if ((before ? e.HasBefore : e.HasAfter) && !find(e.Id)) missing.push_back(&e);
  bool progress = true, last = false;
  // Each pass creates the categories whose parent is already there. If the entries come as child,
  // parent, the first pass skips the child and makes the parent, and the second makes the child. A
  // pass without progress sets `last`, after which the root stands in for a missing parent, so the
  // loop ends.
  while (!missing.empty()) {
    if (!progress) last = true;
    progress = false;
    for (auto it = missing.begin(); it != missing.end();) {
      const ItemRecords::TCategoryState state = ItemRecords::ReadCategory(Record(**it, before));
      TTMCategory* parent = find(state.Parent);
      // A parent that cannot come back (none should) leaves it at the top.
      if (!parent && last) parent = categories.GetRootCategory();
      if (!parent) {
        ++it;
        continue;
      }
      // The category returns under its old GUID, which is how task entries, child categories and
      // later steps find it. It is announced only once name and image are set.
      TTMCategory* made = parent->AddChildWithIdentifier(Guid::ToString((*it)->Id));
      made->SetName(state.Name);
      made->SetImageIndex(state.ImageIndex);
      categories.NotifyCategoryAdded(made);
      it = missing.erase(it);
      progress = true;
    }
  }
  // Parents, names and images of the others.
  std::vector<const TEntry*> moving;
  for (const TEntry& e : changes.Entries) {
    if (!(before ? e.HasBefore : e.HasAfter)) continue;
    TTMCategory* c = find(e.Id);
    if (!c) continue;
    const ItemRecords::TCategoryState state = ItemRecords::ReadCategory(Record(e, before));
    if (c->GetName() != state.Name || c->GetImageIndex() != state.ImageIndex) {
      c->SetName(state.Name);
      c->SetImageIndex(state.ImageIndex);
      categories.NotifyCategoryChanged(c);
    }
    // Collected first and moved afterwards, because the order of the moves matters.
    if (c->GetParent() != find(state.Parent)) moving.push_back(&e);
  }
  // A move below a category that still lies below the moving one waits for
  // that one to move first.
  progress = true;
  // Repeats while at least one move succeeds. If A lies below B and the step wants B below A, B
  // has to wait until A has been moved out; the next pass then succeeds. Moves that remain
  // impossible end the loop instead of repeating forever.
  while (!moving.empty() && progress) {
    progress = false;
    for (auto it = moving.begin(); it != moving.end();) {
      TTMCategory* c = find((*it)->Id);
      TTMCategory* parent = find(ItemRecords::ReadCategory(Record(**it, before)).Parent);
      if (c && parent && categories.MoveCategory(c, parent)) {
        it = moving.erase(it);
        progress = true;
      } else {
        ++it;
      }
    }
  }
}

void TChangeHistory::ApplyResources(const TKindChanges& changes, TSide side) {
  const bool before = side == TSide::Before;
  TTMResourceManager& resources = FKernel.ResourceManager();
  TTMAssignmentManager& assignments = FKernel.AssignmentManager();
  for (const TEntry& e : changes.Entries) {
    if (!(before ? e.HasBefore : e.HasAfter)) continue;
    const ItemRecords::TResourceState state = ItemRecords::ReadResource(Record(e, before));
    ITMResource* r = resources.TryFindByIdentifier(Guid::ToString(e.Id));
    if (!r) {
      // The old GUID and the fields are set before the notification, so that listeners see the
      // finished resource and later steps find it again.
      r = resources.AddResource();
      r->SetParsedIdentifier(e.Id);
      ItemRecords::ApplyResource(state, *r);
      resources.NotifyResourceAdded(r);
    } else if (ItemRecords::ApplyResource(state, *r)) {
      // The tasks are marked before the change is announced, so that a listener reading them meets
      // the mark already set.
      assignments.MarkTasksOfResourceStale(r);
      resources.NotifyResourceChanged(r);
    }
  }
}

void TChangeHistory::ApplyTasks(const TKindChanges& changes, TSide side) {
  const bool before = side == TSide::Before;
  TTMTaskManager& tasks = FKernel.TaskManager();
  std::unordered_set<TGuid, TGuidHash> wanted;
  for (const TEntry& e : changes.Entries)
    if (before ? e.HasBefore : e.HasAfter) wanted.insert(e.Id);
  if (wanted.empty()) return;
  // One pass over the list finds the tasks that already exist, in place of a search of the list
  // for each entry. Entries not found here are tasks to be made again.
  std::unordered_map<TGuid, TTMTask*, TGuidHash> present;
  for (int i = 0; i < tasks.GetCount(); ++i)
    if (Has(tasks.GetItem(i)->GetGuid(), wanted)) present.emplace(tasks.GetItem(i)->GetGuid(), tasks.GetItem(i));
  // A task written back is changed now: it takes the moment as its
  // modification time, as any change does (a synchronisation sends it).
  const TDateTime now = Clock::Now();
  for (const TEntry& e : changes.Entries) {
    if (!(before ? e.HasBefore : e.HasAfter)) continue;
    auto found = present.find(e.Id);
    if (found == present.end()) {
      // Starts from a bare task and fills it from the record. Unlike a resource it gets no
      // identifier here: the record is the only source for it.
      TTMTask* task = tasks.AddTaskWithoutRules();
      ItemRecords::RestoreTask(Record(e, before), *task, FKernel.CategoryManager());
      task->SetDateModified(now);
      task->SetAssignmentTextStale(true);
      tasks.NotifyTaskAdded(task);
    } else if (FWriter.Task(*found->second) != Record(e, before)) {
      // Reached only when the present record differs from the wanted one. A task that already
      // matches keeps its modification time and is not announced, which spares entries that are
      // there for their position.
      ItemRecords::RestoreTask(Record(e, before), *found->second, FKernel.CategoryManager());
      found->second->SetDateModified(now);
      found->second->SetAssignmentTextStale(true);
      tasks.NotifyTaskChanged(found->second);
    }
  }
}

void TChangeHistory::ApplyAssignments(const TKindChanges& changes, TSide side) {
  const bool before = side == TSide::Before;
  TTMAssignmentManager& assignments = FKernel.AssignmentManager();
  TTMResourceManager& resources = FKernel.ResourceManager();
  TTMTaskManager& tasks = FKernel.TaskManager();
  // The tasks and resources the assignments name, looked up once.
  std::unordered_map<TGuid, ITMTask*, TGuidHash> taskById;
  std::unordered_map<TGuid, ITMResource*, TGuidHash> resourceById;
  // If the step only removes assignments on this side, the two tables over all tasks and resources
  // need not be built.
  bool any = false;
  for (const TEntry& e : changes.Entries) any = any || (before ? e.HasBefore : e.HasAfter);
  if (!any) return;
  for (int i = 0; i < tasks.GetCount(); ++i) taskById.emplace(tasks.GetItem(i)->GetGuid(), tasks.GetItem(i));
  for (int i = 0; i < resources.GetCount(); ++i)
    resourceById.emplace(resources.GetItem(i)->GetGuid(), resources.GetItem(i));
  for (const TEntry& e : changes.Entries) {
    if (!(before ? e.HasBefore : e.HasAfter)) continue;
    const ItemRecords::TAssignmentState state = ItemRecords::ReadAssignment(Record(e, before));
    const auto t = taskById.find(state.Task);
    const auto r = resourceById.find(state.Resource);
    // A task or resource that cannot be found is passed on as null, and the assignment is still
    // written.
    ITMTask* task = t == taskById.end() ? nullptr : t->second;
    ITMResource* resource = r == resourceById.end() ? nullptr : r->second;
    if (task) task->SetAssignmentTextStale(true);
    ITMAssignment* a = assignments.FindByIdentifier(Guid::ToString(e.Id));
    if (!a) {
      assignments.AddStoredAssignment(Guid::ToString(e.Id), state.Name, task, resource);
    } else if (a->GetName() != state.Name || a->GetTask() != task || a->GetResource() != resource) {
      // The assignment may leave one task for another. The new one was marked above; the old one
      // has to be marked here, while the assignment still points to it.
      if (a->GetTask()) a->GetTask()->SetAssignmentTextStale(true);
      a->SetName(state.Name);
      a->SetTask(task);
      a->SetResource(resource);
      assignments.NotifyAssignmentChanged(a);
    }
  }
}

void TChangeHistory::DeleteAbsentAssignments(const TKindChanges& changes, TSide side) {
  const bool before = side == TSide::Before;
  TTMAssignmentManager& assignments = FKernel.AssignmentManager();
  for (const TEntry& e : changes.Entries)
    if (before ? !e.HasBefore : !e.HasAfter)
      if (ITMAssignment* a = assignments.FindByIdentifier(Guid::ToString(e.Id))) {
        // The task is marked before the deletion, since the assignment can no longer be asked for
        // it afterwards.
        if (a->GetTask()) a->GetTask()->SetAssignmentTextStale(true);
        assignments.DeleteAssignment(a);
      }
}

// Removes the tasks and resources that do not exist on the chosen side. It runs after
// ApplyAssignments(), so assignments that stay have already been pointed to their proper task and
// resource.
void TChangeHistory::DeleteAbsent(const TStep& step, TSide side) {
  const bool before = side == TSide::Before;
  auto absent = [&](const TEntry& e) { return before ? !e.HasBefore : !e.HasAfter; };
  TTMTaskManager& tasks = FKernel.TaskManager();
  std::unordered_set<TGuid, TGuidHash> doomed;
  for (const TEntry& e : step.Tasks.Entries)
    if (absent(e)) doomed.insert(e.Id);
  if (!doomed.empty()) {
    // From the end of the list, where a paste or an import put its tasks.
    std::vector<TTMTask*> found;
    // Collects first and removes afterwards, because a removal during the scan would shift the
    // indexes. Removing from the end also leaves fewer tasks to move up.
    for (int i = tasks.GetCount() - 1; i >= 0; --i)
      if (Has(tasks.GetItem(i)->GetGuid(), doomed)) found.push_back(tasks.GetItem(i));
    for (TTMTask* t : found) tasks.RemoveTask(t);
  }
  TTMResourceManager& resources = FKernel.ResourceManager();
  for (const TEntry& e : step.Resources.Entries)
    if (absent(e))
      if (ITMResource* r = resources.TryFindByIdentifier(Guid::ToString(e.Id))) resources.DeleteResource(r);
}

void TChangeHistory::ApplyCategoriesAfter(const TKindChanges& changes, TSide side) {
  const bool before = side == TSide::Before;
  TTMCategoryManager& categories = FKernel.CategoryManager();
  // Categories that did not exist go, deepest first (their tasks have gone
  // back to where they were).
  std::vector<TTMCategory*> doomed;
  for (const TEntry& e : changes.Entries)
    if (!(before ? e.HasBefore : e.HasAfter))
      if (TTMCategory* c = categories.FindCategory(Guid::ToString(e.Id))) doomed.push_back(c);
  std::stable_sort(doomed.begin(), doomed.end(),
                   [](const TTMCategory* a, const TTMCategory* b) { return a->GetLevel() > b->GetLevel(); });
  // Identifiers are kept instead of pointers, as deleting one category may take others with it.
  // Each is looked up again just before its turn and skipped if it is gone, and GetIndex() then
  // gives its position at that moment.
  std::vector<std::string> ids;
  for (const TTMCategory* c : doomed) ids.push_back(c->GetIdentifier());
  for (const std::string& id : ids)
    if (TTMCategory* c = categories.FindCategory(id))
      if (TTMCategory* parent = c->GetParentCategory()) parent->DeleteChild(c->GetIndex());
}

// Puts the touched items back at their recorded positions, with the others filling the places
// between. It needs lists that already hold the right items, because the positions count from the
// start of the complete list.
void TChangeHistory::ArrangeLists(const TStep& step, TSide side) {
  const bool before = side == TSide::Before;
  // One routine serves the three flat lists. The null `sample` is never read; it only carries the
  // item type.
  auto arrangeList = [&](const TKindChanges& changes, auto& manager, auto* sample, auto arrange) {
    using Item = std::remove_pointer_t<decltype(sample)>;
    if (!changes.OrderChanged || changes.Entries.empty()) return;
    std::unordered_map<TGuid, int, TGuidHash> placedAt;
    std::unordered_set<TGuid, TGuidHash> touched;
    for (const TEntry& e : changes.Entries) {
      touched.insert(e.Id);
      if (before ? e.HasBefore : e.HasAfter) placedAt.emplace(e.Id, before ? e.BeforeIndex : e.AfterIndex);
    }
    std::vector<Item*> current, free;
    std::vector<std::pair<int, Item*>> placed;
    // Splits the list into items with a recorded position and the rest. If B was deleted from A,
    // B, C and has come back at the end, the list is A, C, B; B is placed at 1, A and C are free,
    // and the merge gives A, B, C.
    for (int i = 0; i < manager.GetCount(); ++i) {
      Item* item = manager.GetItem(i);
      current.push_back(item);
      auto p = placedAt.find(item->GetGuid());
      if (p != placedAt.end())
        placed.emplace_back(p->second, item);
      else
        free.push_back(item);
    }
    std::vector<Item*> order = MergeOrder(free, std::move(placed));
    // An order that is already right is left alone, so the manager is not asked to arrange
    // anything.
    if (order != current) arrange(order);
  };
  TTMTaskManager& tasks = FKernel.TaskManager();
  arrangeList(step.Tasks, tasks, static_cast<TTMTask*>(nullptr),
              [&](const std::vector<TTMTask*>& order) { tasks.ArrangeTasks(order); });
  TTMResourceManager& resources = FKernel.ResourceManager();
  arrangeList(step.Resources, resources, static_cast<ITMResource*>(nullptr),
              [&](const std::vector<ITMResource*>& order) { resources.Arrange(order); });
  TTMAssignmentManager& assignments = FKernel.AssignmentManager();
  arrangeList(step.Assignments, assignments, static_cast<ITMAssignment*>(nullptr),
              [&](const std::vector<ITMAssignment*>& order) { assignments.Arrange(order); });

  // Categories: each parent that holds a placed category gets its child order.
  if (step.Categories.Entries.empty()) return;
  TTMCategoryManager& categories = FKernel.CategoryManager();
  // Category positions count among siblings, so the entries are grouped by their present parent.
  // The moves are done by now, and that is the parent of the chosen side.
  std::unordered_map<TTMCategory*, std::vector<std::pair<int, TTMCategory*>>> perParent;
  std::unordered_set<TGuid, TGuidHash> placedIds;
  for (const TEntry& e : step.Categories.Entries) {
    if (!(before ? e.HasBefore : e.HasAfter)) continue;
    TTMCategory* c = categories.FindCategory(Guid::ToString(e.Id));
    if (!c || !c->GetParentCategory()) continue;
    perParent[c->GetParentCategory()].emplace_back(before ? e.BeforeIndex : e.AfterIndex, c);
    placedIds.insert(e.Id);
  }
  for (auto& [parent, placed] : perParent) {
    // The same split as for the flat lists, within one parent. Children without an entry keep
    // their order around the placed ones.
    std::vector<TTMCategory*> current, free;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
      TTMCategory* child = parent->GetChildCategory(i);
      current.push_back(child);
      if (!Has(child->GetGuid(), placedIds)) free.push_back(child);
    }
    std::vector<TTMCategory*> order = MergeOrder(free, std::move(placed));
    if (order != current) categories.ArrangeChildren(parent, order);
  }
}

// Makes the base match what was just applied, so that the next step compares with this state and
// not with the one before the undo or redo. It has to run last, when the lists are final.
void TChangeHistory::UpdateBase(const TStep& step, TSide side) {
  const bool before = side == TSide::Before;
  auto update = [&](const TKindChanges& changes, TBaseList& base, auto& manager) {
    for (const TEntry& e : changes.Entries) {
      // The step already holds the record of this side, so the item need not be written again.
      if (before ? e.HasBefore : e.HasAfter)
        base.Records[e.Id] = Record(e, before);
      else
        base.Records.erase(e.Id);
    }
    if (changes.OrderChanged) {
      // Read from the live list, because the step knows only the positions of touched items.
      base.Order.clear();
      for (int i = 0; i < manager.GetCount(); ++i) base.Order.push_back(manager.GetItem(i)->GetGuid());
    }
  };
  update(step.Tasks, FBaseTasks, FKernel.TaskManager());
  // The tasks written back hold a new modification time: their records as
  // they are now.
  std::unordered_set<TGuid, TGuidHash> written;
  for (const TEntry& e : step.Tasks.Entries)
    if (before ? e.HasBefore : e.HasAfter) written.insert(e.Id);
  TTMTaskManager& tasks = FKernel.TaskManager();
  // Each task found is struck off the set, and the scan stops when the set is empty. Without this
  // pass the base would hold the modification time from the step, and the next change to the task
  // would store that as its "before".
  for (int i = 0; i < tasks.GetCount() && !written.empty(); ++i)
    if (written.erase(tasks.GetItem(i)->GetGuid())) FBaseTasks.Records[tasks.GetItem(i)->GetGuid()] = FWriter.Task(*tasks.GetItem(i));
  update(step.Resources, FBaseResources, FKernel.ResourceManager());
  update(step.Assignments, FBaseAssignments, FKernel.AssignmentManager());
  // Built afresh for the same reason as in CommitCategories(): siblings without an entry may have
  // a new index.
  if (!step.Categories.Entries.empty()) RebuildCategoryBase(FBaseCategories);
  if (FFilter) FBaseFilter = FWriter.Filter(*FFilter);
  // What the listeners did while the step was applied is part of it.
  FPending = TPending{};
}
