#pragma once
// A small to-do list for the history tests: two top categories (one with a
// sub-category), tasks with notes, a recurring task, a reminder, two resources
// with assignments and a filter naming a category; and the saved file's bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "Stream.h"
#include "TChangeHistory.h"
#include "TTMFacade.h"

class ITMCategory;

struct THistoryFixture {
  THistoryFixture();
  ~THistoryFixture();
  // The database as it would be written now.
  std::string File();
  ITMCategory* Category(const std::string& name) const;
  class ITMTask* Task(const std::string& name) const;

  // Every moment the same: a task written back by an undo takes the moment
  // as its modification time, which is then the time it had.
  TPinnedClock PinnedClock{46000.25};
  TScriptedPrompt Prompt;
  TTMFacade Kernel;
  TMemoryStream Stream;
  std::unique_ptr<TChangeHistory> History;
};

// Equal files, or where they first differ.
::testing::AssertionResult SameFile(const std::string& actual, const std::string& expected);
