/*
 * Wraps a facade, its memory stream and a load recorder so a test can open bytes, inspect the
 * model and read back what was saved. Load and Save both work on the one Stream member, so a saved
 * database can be loaded again in place.
 */
#pragma once
// A kernel loaded from bytes in memory, with a recording prompt and listener.
#include <string>
#include <vector>

#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "ScriptedPrompt.h"
#include "Stream.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMFilter.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

class TLoadRecorder : public IKernelEventListener {
 public:
  std::vector<std::string> Loads;
  int Saves = 0;
  void OnBeforeSave(TStream*) override {}
  void OnAfterSave(TStream*) override { ++Saves; }
  void OnAfterLoad(TStream* s, bool current) override {
    // A null stream is logged as "none"; a current file gives "stream,current".
    Loads.push_back(std::string(s ? "stream" : "none") + (current ? ",current" : ",older"));
  }
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
};

struct TDbKernel {
  TScriptedPrompt Prompt;
  TMemoryStream Stream;
  TTMFacade Kernel;
  TLoadRecorder Recorder;
  // Outcome of the last Load. It is also true when the password was refused, so tests check
  // GetAccessDenied too.
  bool Result = false;

  // Attaches no stream, so a test can install listeners or a password check before calling Load.
  TDbKernel() { Kernel.AddListener(&Recorder); }
  explicit TDbKernel(const std::string& bytes, bool saveIfOlder = false) : Stream(bytes) {
    Kernel.AddListener(&Recorder);
    Load(saveIfOlder);
  }
  // The command set's open sequence: clear, attach, load.
  bool Load(bool saveIfOlder = false) {
    Kernel.Clear();
    // Rewinds, since an earlier load or save may have left the position elsewhere.
    Stream.Seek(0);
    Kernel.SetStream(&Stream);
    Result = Kernel.Load(saveIfOlder);
    return Result;
  }
  std::string Save() {
    Kernel.Save();
    return Stream.Text();
  }

  TTMTaskManager& Tasks() { return Kernel.TaskManager(); }
  TTMCategoryManager& Categories() { return Kernel.CategoryManager(); }
  TTMResourceManager& Resources() { return Kernel.ResourceManager(); }
  TTMAssignmentManager& Assignments() { return Kernel.AssignmentManager(); }
  TTMFilter& Filter() { return *static_cast<TTMFilter*>(Kernel.GetFilter()); }
  TTMTask* Task(int i) { return Tasks().GetItem(i); }
  ITMCategory* TopCategory(int i) { return Categories().GetRootCategory()->GetChild(i); }
  int TopCount() { return Categories().GetRootCategory()->GetChildCount(); }
  // Nothing left of a to-do list: no category, task, resource or assignment.
  bool ModelEmpty() {
    return TopCount() == 0 && Tasks().GetCount() == 0 && Resources().GetCount() == 0 &&
           Assignments().GetCount() == 0;
  }
  int32_t StoredVersion() {
    const auto& b = Stream.Bytes();
    // Little-endian: bytes 18, 0, 0, 0 give 18, and fewer than four bytes give -1. The top byte is
    // shifted unsigned to keep clear of the sign bit.
    return b.size() < 4 ? -1 : static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
};
