/*
 * Gives the exchange tests a kernel whose output does not depend on the machine or the moment.
 * TPinnedFormats swaps the global format settings on construction and puts the earlier ones back
 * on destruction, so nested uses unwind in reverse order. TExchangeFixture combines this with a
 * fixed clock and short ways to add and list tasks and categories.
 */
#pragma once
// A real kernel with pinned formats and clock for the exchange tests.
#include <string>
#include <vector>

#include "FormatSettings.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMTask.h"
#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"

// Formats fixed for the test: "MM/dd/yyyy", "HH:mm:ss", "." whatever the
// machine's locale.
class TPinnedFormats {
 public:
  explicit TPinnedFormats(const TFormatSettings& settings = TFormatSettings())
      : FPrevious(Format::Settings()) {
    Format::SetSettings(settings);
  }
  ~TPinnedFormats() { Format::SetSettings(FPrevious); }

 private:
  TFormatSettings FPrevious;
};

class TExchangeFixture {
 public:
  TExchangeFixture() : Clock(EncodeDateTime(2024, 3, 15, 9, 30, 0)) {}

  TTMTaskManager& Tasks() { return Kernel.TaskManager(); }
  ITMCategoryManager& Categories() { return Kernel.CategoryManager(); }

  ITMTask* AddTask(const std::string& name) {
    ITMTask* task = Tasks().AddTask();
    task->SetName(name);
    return task;
  }
  ITMCategory* AddCategory(const std::string& name) {
    ITMCategory* category = Categories().GetRoot()->AddChild();
    category->SetName(name);
    return category;
  }
  std::vector<std::string> TaskNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Tasks().GetCount(); ++i) names.push_back(Tasks().GetItem(i)->GetName());
    return names;
  }

  // Members are built in this order and destroyed in reverse, so the formats and the clock are in
  // place for the kernel's whole life.
  TScriptedPrompt Prompt;
  TPinnedFormats Formats;
  TPinnedClock Clock;
  TTMFacade Kernel;
};
