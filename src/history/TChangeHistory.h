#pragma once
// The undo and redo history of one open database. It listens to the kernel
// and its managers: everything announced between the outer edges of an update
// bracket is one step; a change announced outside any bracket opens a step
// that lasts until CommitPending (the GUI calls it when its event loop runs). A step
// holds, for each task, category, resource and assignment it touched, the
// item's record and position before and after, by identifier; the filter's
// state goes with a step that changed it. Undo writes the "before" records
// back in one bracket (re-creating deleted items with their identifiers and
// deleting created ones), Redo the "after" records. To know an item's state
// before a change the history keeps the last committed record of every item.
// A load (or a cleared database) forgets every step.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Guid.h"
#include "ItemRecords.h"
#include "TMListeners.h"
#include "TTMTaskManager.h"

class TTMFacade;
class ITMFilter;

class TChangeHistory : public IKernelEventListener,
                       public ITaskEventListener,
                       public ICategoryEventListener,
                       public IResourceEventListener,
                       public IAssignmentEventListener,
                       public IFilterEventListener,
                       public ITaskStateObserver {
 public:
  static constexpr size_t DefaultMaxSteps = 100;
  static constexpr size_t DefaultMaxBytes = size_t{256} << 20;

  explicit TChangeHistory(TTMFacade& kernel, size_t maxSteps = DefaultMaxSteps, size_t maxBytes = DefaultMaxBytes);
  ~TChangeHistory() override;
  TChangeHistory(const TChangeHistory&) = delete;
  TChangeHistory& operator=(const TChangeHistory&) = delete;

  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  // "Undo <what>" / "Redo <what>", or "Undo" / "Redo" with nothing to take back.
  std::string UndoCaption() const;
  std::string RedoCaption() const;
  // False when there was nothing to undo (or redo).
  bool Undo();
  bool Redo();
  // Closes the step of changes announced outside any update bracket.
  void CommitPending();
  bool HasPending() const { return FPending.Open; }
  // Forgets every step; the current state is the new starting point.
  void Reset();

  size_t UndoCount() const { return FUndo.size(); }
  size_t RedoCount() const { return FRedo.size(); }
  // Bytes held by the steps, and by the newest one to undo.
  size_t StepBytes() const { return FStepBytes; }
  size_t LastStepBytes() const { return FUndo.empty() ? 0 : FUndo.back()->Bytes; }
  // Bytes of the committed records the history compares against.
  size_t BaseBytes() const;

  // Identifiers of the tasks and categories the last Undo or Redo put back
  // (those that exist afterwards), for the views to select them.
  const std::vector<std::string>& RestoredTasks() const { return FRestoredTasks; }
  const std::vector<std::string>& RestoredCategories() const { return FRestoredCategories; }

  // Called when the steps change, and when a change outside a bracket opened
  // a step that waits for CommitPending (the GUI commits it from its event loop).
  void SetOnChange(std::function<void()> handler) { FOnChange = std::move(handler); }

  // Names the step the changes made during its lifetime belong to ("Import
  // from CSV"); with `countTasks` the caption adds the number of tasks.
  class TLabel {
   public:
    TLabel(TChangeHistory& history, std::string caption, bool countTasks = false);
    ~TLabel();
    TLabel(const TLabel&) = delete;
    TLabel& operator=(const TLabel&) = delete;

   private:
    TChangeHistory& FHistory;
  };

  // IKernelEventListener
  void OnAfterLoad(TStream*, bool) override;
  void OnBeginUpdate() override;
  void OnEndUpdate() override;
  // ITaskEventListener
  void OnTaskAdded(ITMTask* task, int index) override;
  void OnBeforeTaskDelete(ITMTask* task, int index) override;
  void OnTaskChanged(ITMTask* task, int index) override;
  void OnTaskMoved(int fromIndex, int toIndex) override;
  void OnTasksCleared() override;
  // ICategoryEventListener
  void OnCategoryAdded(ITMCategory* category, int index) override;
  void OnBeforeCategoryDelete(ITMCategory* category, int index) override;
  void OnCategoryChanged(ITMCategory* category, int index) override;
  void OnCategoryChildMoved(ITMCategory* parent, int fromIndex, int toIndex) override;
  void OnCategoryChildrenSorted(ITMCategory* parent) override;
  void OnCategoriesMoved(const std::vector<std::string>& identifiers) override;
  void OnCategoryOutdented(ITMCategory* category) override;
  // IResourceEventListener
  void OnResourceAdded(ITMResource* resource, int index) override;
  void OnBeforeResourceDelete(ITMResource* resource, int index) override;
  void OnResourceChanged(ITMResource* resource, int index) override;
  // IAssignmentEventListener
  void OnAssignmentAdded(ITMAssignment* assignment, int index) override;
  void OnBeforeAssignmentDelete(ITMAssignment* assignment, int index) override;
  void OnAssignmentChanged(ITMAssignment* assignment, int index) override;
  // IFilterEventListener
  void OnFilterChanged() override;
  // ITaskStateObserver: a change nobody announces is taken as it is.
  void TaskStateChanged(ITMTask* task) override;

 private:
  // One item's record and position before and after a step.
  struct TEntry {
    TGuid Id;
    bool HasBefore = false;
    bool HasAfter = false;
    int BeforeIndex = -1;
    int AfterIndex = -1;
    std::string Before;
    std::string After;
  };
  struct TKindChanges {
    std::vector<TEntry> Entries;
    bool OrderChanged = false;
  };
  struct TStep {
    std::string Caption;
    TKindChanges Categories, Resources, Tasks, Assignments;
    bool HasFilter = false;
    std::string FilterBefore, FilterAfter;
    size_t Bytes = 0;
  };
  // The items touched since the step opened, in the order first touched.
  struct TTouched {
    std::vector<TGuid> Items;
    std::unordered_set<TGuid, TGuidHash> Seen;
    bool OrderChanged = false;
    void Add(const TGuid& id) {
      if (Seen.insert(id).second) Items.push_back(id);
    }
  };
  struct TPending {
    bool Open = false;
    // Opened outside any bracket: the step takes in every change (brackets
    // included) until CommitPending, so one command is one step even when it
    // brackets only parts of its work.
    bool Outside = false;
    bool Cleared = false;
    bool Filter = false;
    TTouched Tasks, Categories, Resources, Assignments;
    int TasksAdded = 0, TasksDeleted = 0, TasksChanged = 0, TasksMoved = 0;
    int CategoriesAdded = 0, CategoriesDeleted = 0, CategoriesChanged = 0, CategoriesMoved = 0, CategoriesSorted = 0;
    int ResourcesAdded = 0, ResourcesDeleted = 0, ResourcesChanged = 0;
    int AssignmentsAdded = 0, AssignmentsDeleted = 0;
  };
  // The committed record of every item of a list and the list's order.
  struct TBaseList {
    std::unordered_map<TGuid, std::string, TGuidHash> Records;
    std::vector<TGuid> Order;
  };
  struct TBaseCategory {
    std::string Record;
    int Index = 0;
  };
  enum class TSide { Before, After };

  bool Recording() const { return !FApplying; }
  TPending& Open();
  void Commit();
  void Push(std::unique_ptr<TStep> step);
  void Trim();
  void Changed();
  std::string CaptionOf(const TStep& step) const;
  void TouchCategoryChildren(ITMCategory* parent);

  void BuildBase();
  void RebuildCategoryBase(std::unordered_map<TGuid, TBaseCategory, TGuidHash>& into);
  void CommitTasks(TKindChanges& out);
  void CommitResources(TKindChanges& out);
  void CommitAssignments(TKindChanges& out);
  void CommitCategories(TKindChanges& out);
  bool CommitFilter(TStep& step);

  void Apply(const TStep& step, TSide side);
  void ApplyCategoriesBefore(const TKindChanges& changes, TSide side);
  void ApplyCategoriesAfter(const TKindChanges& changes, TSide side);
  void ApplyResources(const TKindChanges& changes, TSide side);
  void ApplyTasks(const TKindChanges& changes, TSide side);
  void ApplyAssignments(const TKindChanges& changes, TSide side);
  void DeleteAbsentAssignments(const TKindChanges& changes, TSide side);
  void DeleteAbsent(const TStep& step, TSide side);
  void ArrangeLists(const TStep& step, TSide side);
  void UpdateBase(const TStep& step, TSide side);

  TTMFacade& FKernel;
  ITMFilter* FFilter;
  size_t FMaxSteps;
  size_t FMaxBytes;
  std::deque<std::unique_ptr<TStep>> FUndo;
  std::deque<std::unique_ptr<TStep>> FRedo;
  size_t FStepBytes = 0;
  TPending FPending;
  std::string FLabel;
  bool FLabelCountsTasks = false;
  int FLabels = 0;
  bool FApplying = false;
  TBaseList FBaseTasks, FBaseResources, FBaseAssignments;
  std::unordered_map<TGuid, TBaseCategory, TGuidHash> FBaseCategories;
  std::string FBaseFilter;
  TRecordWriter FWriter;
  std::vector<std::string> FRestoredTasks, FRestoredCategories;
  std::function<void()> FOnChange;
};
