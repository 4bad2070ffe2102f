#pragma once
// The task grid's data source: answers the record count and the value of a
// task in a task column from the live task objects of the task manager. It
// keeps no task values (only the identifier texts of categories, checked
// against the category's identifier at every use); whoever changes tasks makes
// the grid re-read it.
#include <unordered_map>
#include <utility>

#include "GridDataSource.h"
#include "Guid.h"

class ITMCategory;
class ITMTask;
class ITMTaskManager;

class TTMTaskDataSource : public IGridDataSource {
 public:
  explicit TTMTaskDataSource(ITMTaskManager* taskManager) : FTaskManager(taskManager) {}

  int RecordCount() const override;
  QVariant Value(int record, int itemId) const override;
  QString RecordIdentifier(int record) const override;
  // Only the "Done" field (5) is written: it completes or reopens the task.
  // Any write marks the source modified.
  bool SetValue(int record, int itemId, const QVariant& value) override;

  ITMTask* Task(int record) const;
  ITMTaskManager* TaskManager() const { return FTaskManager; }
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }
  // The note field shows the plain note (trailing white space removed) when
  // on, the rich note's text when off.
  void SetNoteAsPlainText(bool on) { FNoteAsPlainText = on; }
  bool NoteAsPlainText() const { return FNoteAsPlainText; }

  // The value of a task in a task column, as the grid gets it.
  static QVariant TaskValue(ITMTask& task, int itemId, bool noteAsPlainText = true);

 private:
  // The category column's value without formatting the identifier per task.
  QString CategoryIdentifier(const ITMCategory& category) const;

  ITMTaskManager* FTaskManager;
  mutable std::unordered_map<const ITMCategory*, std::pair<TGuid, QString>> FCategoryIdentifiers;
  bool FModified = false;
  bool FNoteAsPlainText = true;
};
