/*
 * Converts task fields into QVariants for the grid. A record number is the task's index in the
 * task manager; Task() checks its range, and the other methods go through it, so a bad record or a
 * missing manager ends in an empty value. Value() sends the category identifier to a small cache
 * and leaves the other columns to the static TaskValue(), which also works without a data source
 * object. An invalid QVariant stands for a cell with nothing to show.
 */
#include "TTMTaskDataSource.h"

#include <cmath>

#include "Clock.h"
#include "ITMAssignmentManager.h"
#include "ITMCategory.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"

namespace {
QString Text(const std::string& s) { return QString::fromStdString(s); }

// Puts a line break between lines but none after the last: "a", "", "b" becomes "a\n\nb", and an
// empty list gives an empty text.
QString JoinLines(const TTaskLines& lines) {
  QString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += Text(lines[i]);
  }
  return text;
}

// NaN and infinite dates become an empty cell instead of a number.
QVariant Moment(TDateTime value) {
  if (!std::isfinite(value)) return {};
  return QVariant(value);
}

// Resource texts are rebuilt first when the task's assignments changed.
void RefreshAssignmentTexts(ITMTask& task) {
  // The two getters are called for their effect on the task, so their results are ignored. Without
  // a manager, kernel or assignment manager the texts stay as they are.
  if (!task.GetAssignmentTextStale()) return;
  ITMTaskManager* manager = task.GetTaskManager();
  ITMKernel* kernel = manager ? manager->GetKernel() : nullptr;
  ITMAssignmentManager* assignments = kernel ? kernel->GetAssignmentManager() : nullptr;
  if (!assignments) return;
  assignments->GetResourceNamesText(&task);
  assignments->GetResourceDepartmentsText(&task);
}
}  // namespace

int TTMTaskDataSource::RecordCount() const { return FTaskManager ? FTaskManager->GetCount() : 0; }

ITMTask* TTMTaskDataSource::Task(int record) const {
  if (!FTaskManager || record < 0 || record >= FTaskManager->GetCount()) return nullptr;
  return FTaskManager->GetItem(record);
}

QString TTMTaskDataSource::RecordIdentifier(int record) const {
  ITMTask* task = Task(record);
  return task ? Text(task->GetIdentifier()) : QString();
}

QVariant TTMTaskDataSource::Value(int record, int itemId) const {
  ITMTask* task = Task(record);
  if (task && itemId == 9) {
    const ITMCategory* category = task->GetCategory();
    return category ? CategoryIdentifier(*category) : QString();
  }
  return task ? TaskValue(*task, itemId, FNoteAsPlainText) : QVariant();
}

QString TTMTaskDataSource::CategoryIdentifier(const ITMCategory& category) const {
  // A first lookup inserts an entry with an empty text, which forces the formatting below. The key
  // is only an address, so the stored guid is compared as well: it catches a changed identifier,
  // or another category at the same address.
  auto& [guid, text] = FCategoryIdentifiers[&category];
  if (text.isEmpty() || !(guid == category.GetGuid())) {
    guid = category.GetGuid();
    text = Text(category.GetIdentifier());
  }
  return text;
}

QVariant TTMTaskDataSource::TaskValue(ITMTask& task, int itemId, bool noteAsPlainText) {
  switch (itemId) {
    case 1: return Text(task.GetName());
    case 2: {
      if (!noteAsPlainText) return JoinLines(task.GetRichNoteLines());
      QString note = JoinLines(task.GetNoteLines());
      while (!note.isEmpty() && note.back().isSpace()) note.chop(1);
      return note;
    }
    case 3: return int(task.GetPriority());
    case 4:
    case 22: return task.GetHasDueDate() ? Moment(task.GetDueDate()) : QVariant();
    case 5: return task.GetCompleted();
    case 6: return task.GetCategory() ? Text(task.GetCategory()->GetName()) : QString();
    case 7: return task.GetReminder();
    case 8: {
      if (!task.GetReminder()) return {};
      const TDateTime moment = task.GetEffectiveReminder();
      return moment > 0 ? Moment(moment) : QVariant();
    }
    case 9: return task.GetCategory() ? Text(task.GetCategory()->GetIdentifier()) : QString();
    case 11: return int(task.GetPercentComplete());
    case 12:
      if (!task.GetHasDueDate() || task.GetCompleted()) return {};
      // Time left until the due date, negative once that date has passed.
      return Moment(task.GetDueDate() - Clock::Now());
    case 13: return int(task.GetStatus());
    case 14: return Text(task.GetHyperlink());
    case 15: return Moment(task.GetDateCreated());
    // A task still in StatusCreated shows no opening date.
    case 16: return task.GetStatus() == StatusCreated ? QVariant() : Moment(task.GetDateOpened());
    case 17: return task.GetCompleted() ? Moment(task.GetDateCompleted()) : QVariant();
    case 18: return Moment(task.GetDateModified());
    case 19: RefreshAssignmentTexts(task); return Text(task.GetResourceNames());
    case 20: RefreshAssignmentTexts(task); return Text(task.GetResourceDepartments());
    case 21: return task.GetAttributeFlags();
    case 23:
      if (!task.GetHasDueDate() || task.GetCompleted()) return {};
      return task.GetDaysLeft();
    case 24: return task.GetEstimatedTime();
    case 25: return task.GetActualTime();
    default: return {};
  }
}

bool TTMTaskDataSource::SetValue(int record, int itemId, const QVariant& value) {
  // Set before the checks, so a refused write such as one to item 1 also marks the source.
  FModified = true;
  ITMTask* task = Task(record);
  if (!task || itemId != 5) return false;
  task->SetCompleted(value.toBool());
  return true;
}
