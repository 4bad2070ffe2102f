#pragma once
// The type-to-filter box's test: a task passes when every word typed occurs
// in its name or its plain note, without regard to case or accents. The
// folded text of each task is kept until the task changes, so a keystroke
// costs one substring search per task.
#include <QString>
#include <QStringList>
#include <functional>
#include <unordered_map>

#include "TMListeners.h"

class ITMTask;
class ITMTaskManager;

class TTaskTextFilter : public ITaskEventListener {
 public:
  explicit TTaskTextFilter(ITMTaskManager& manager);
  ~TTaskTextFilter() override;
  TTaskTextFilter(const TTaskTextFilter&) = delete;
  TTaskTextFilter& operator=(const TTaskTextFilter&) = delete;

  // Lower case, accents removed, runs of white space as one space.
  static QString Fold(const QString& text);

  // The text typed; empty lets every task pass.
  void SetText(const QString& text);
  QString Text() const { return FText; }
  bool IsActive() const { return !FWords.isEmpty(); }
  bool Passes(ITMTask* task);
  // The record test of the task list (records are task indexes).
  bool PassesRecord(int record);
  // Told when a changed task may now pass or fail while a text is set (the
  // list may have been re-read before this listener heard of the change).
  std::function<void()> OnStale;

  // ITaskEventListener
  void OnBeforeTaskDelete(ITMTask* task, int) override { FFolded.erase(task); }
  void OnTaskChanged(ITMTask* task, int) override;
  void OnTasksCleared() override { FFolded.clear(); }

 private:
  const QString& FoldedOf(ITMTask* task);

  ITMTaskManager& FManager;
  QString FText;
  QStringList FWords;
  std::unordered_map<const ITMTask*, QString> FFolded;
};
