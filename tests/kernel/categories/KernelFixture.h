/*
 * Gives tests a live kernel and a way to check exactly which notifications it sends and in what
 * order. Tests build their data with the Add helpers first and call Record afterwards, so the log
 * starts with the step being checked. The accessors all lead to the one kernel, so whatever they
 * return belongs to the same model. The recorder holds a reference to the fixture's log, and a
 * test reads, compares or clears that same vector.
 */
#pragma once
// A kernel with helpers to build category trees and tasks, and listeners that
// write every event they hear into one shared log.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Errors.h"
#include "ScriptedPrompt.h"
#include "TMInterface.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMFilter.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

using TEventLog = std::vector<std::string>;

// Logs category, resource, assignment, filter and kernel bracket events as short
// texts ("before-cat A 0", "cat-deleted 0", ...). Categories, resources and
// tasks are named by their names.
class TRecordingListener : public ICategoryEventListener,
                           public IResourceEventListener,
                           public IAssignmentEventListener,
                           public IFilterEventListener,
                           public IKernelEventListener {
 public:
  // Only the reference is kept, so the log must outlive the listener.
  explicit TRecordingListener(TEventLog& log) : FLog(log) {}

  void OnCategoryAdded(ITMCategory* c, int index) override { Add("cat-added " + c->GetName(), index); }
  // Only the index arrives here, so the item's name can be logged by the before-delete event
  // alone.
  void OnCategoryDeleted(int index) override { Add("cat-deleted", index); }
  void OnBeforeCategoryDelete(ITMCategory* c, int index) override { Add("before-cat " + c->GetName(), index); }
  void OnCategoryChanged(ITMCategory* c, int index) override { Add("cat-changed " + c->GetName(), index); }
  void OnCategoryChildMoved(ITMCategory* p, int from, int to) override {
    FLog.push_back("child-moved " + p->GetName() + " " + std::to_string(from) + " " + std::to_string(to));
  }
  void OnCategoryChildrenSorted(ITMCategory* p) override { FLog.push_back("sorted " + p->GetName()); }
  // The log gets the number of identifiers only; the list itself goes to MovedLists, where a test
  // can check its content and order.
  void OnCategoriesMoved(const std::vector<std::string>& identifiers) override {
    FLog.push_back("moved " + std::to_string(identifiers.size()));
    MovedLists.push_back(identifiers);
  }
  void OnCategoryOutdented(ITMCategory* c) override { FLog.push_back("outdented " + c->GetName()); }

  void OnResourceAdded(ITMResource* r, int index) override { Add("res-added " + r->GetName(), index); }
  void OnResourceDeleted(int index) override { Add("res-deleted", index); }
  void OnBeforeResourceDelete(ITMResource* r, int index) override { Add("before-res " + r->GetName(), index); }
  void OnResourceChanged(ITMResource* r, int index) override { Add("res-changed " + r->GetName(), index); }

  void OnAssignmentAdded(ITMAssignment* a, int index) override { Add("asg-added " + Describe(a), index); }
  void OnAssignmentDeleted(int index) override { Add("asg-deleted", index); }
  void OnBeforeAssignmentDelete(ITMAssignment* a, int index) override { Add("before-asg " + Describe(a), index); }
  void OnAssignmentChanged(ITMAssignment* a, int index) override { Add("asg-changed " + Describe(a), index); }

  void OnFilterChanged() override { FLog.push_back("filter"); }

  // Saving and loading leave no trace in the log.
  void OnBeforeSave(TStream*) override {}
  void OnAfterSave(TStream*) override {}
  void OnAfterLoad(TStream*, bool) override {}
  void OnBeginUpdate() override { FLog.push_back("begin"); }
  void OnEndUpdate() override { FLog.push_back("end"); }

  std::vector<std::vector<std::string>> MovedLists;

 private:
  // Puts the index last: "cat-added A" with index 0 becomes "cat-added A 0".
  void Add(const std::string& text, int index) { FLog.push_back(text + " " + std::to_string(index)); }
  // Gives "task/resource", as in "T1/Ann", and "-/-" while an assignment links neither.
  static std::string Describe(ITMAssignment* a);
  TEventLog& FLog;
};

class TKernelFixture : public ::testing::Test {
 protected:
  TKernelFixture();
  ~TKernelFixture() override;

  TTMCategoryManager& Categories() { return FKernel.CategoryManager(); }
  TTMTaskManager& Tasks() { return FKernel.TaskManager(); }
  TTMResourceManager& Resources() { return FKernel.ResourceManager(); }
  TTMAssignmentManager& Assignments() { return FKernel.AssignmentManager(); }
  // Dereferences at once, so the kernel must have a filter by the time this is called.
  ITMFilter& Filter() { return *FKernel.GetFilter(); }
  ITMCategory* Root() { return Categories().GetRoot(); }

  // A new named child of `parent`.
  ITMCategory* AddCategory(ITMCategory* parent, const std::string& name);
  // The category may be null, which gives a task without one.
  ITMTask* AddTask(const std::string& name, ITMCategory* category, bool completed = false);
  ITMResource* AddResource(const std::string& name, const std::string& department = "");
  // Names of the children of `parent`, comma-separated.
  static std::string ChildNames(const ITMCategory* parent);
  std::vector<std::string> TaskNames();
  // Registers the recorder with every manager, the filter and the kernel.
  void Record();

  // Declared before the kernel, so it is constructed first and destroyed after it.
  TScriptedPrompt FPrompt;
  TTMFacade FKernel;
  TEventLog FLog;
  // Declared after FLog, which it refers to. Members are destroyed in reverse order, so the
  // recorder and the log are gone when FKernel's destructor runs; the recorder must no longer be
  // registered by then.
  TRecordingListener FRecorder{FLog};
};
