#pragma once
// What the task list adds to its grid view: the columns bound to the task
// fields, their texts, images, comparisons, footer totals and cell styles.
#include <QString>
#include <QHash>
#include <functional>
#include <memory>

#include "Moment.h"

class ITMCategoryManager;
class TGridView;
class TTMTaskDataSource;

namespace TaskListPresentation {

// Component names of the task list's columns.
inline const QString ColDone = QStringLiteral("gridTaskViewColumnTasksDone");
inline const QString ColInfo = QStringLiteral("gridTaskViewColumnTaskState");
inline const QString ColName = QStringLiteral("gridTaskViewColumnTasksName");
inline const QString ColPriority = QStringLiteral("gridTaskViewColumnTasksPriority");
inline const QString ColDueDateTime = QStringLiteral("gridTaskViewColumnTasksdue_date");
inline const QString ColDueDate = QStringLiteral("gridTaskViewColumnTasksDueDateShort");
inline const QString ColDaysLeft = QStringLiteral("gridTaskViewColumnTasksLeftDaysShort");
inline const QString ColTimeLeft = QStringLiteral("gridTaskViewColumnTaskLeftTime");
inline const QString ColStatus = QStringLiteral("gridTaskViewColumnTaskStatus");
inline const QString ColComplete = QStringLiteral("gridTaskViewColumnTaskComplete");
inline const QString ColReminderTime = QStringLiteral("gridTaskViewColumnTasksReminderTime");
inline const QString ColNote = QStringLiteral("gridTaskViewColumnTasksdescription");
inline const QString ColCategory = QStringLiteral("gridTaskViewColumnTaskGroupImage");
inline const QString ColHyperlink = QStringLiteral("gridTaskViewColumnTaskFileURL");
inline const QString ColEstimated = QStringLiteral("gridTaskViewColumnTaskEstimatedTime");
inline const QString ColActual = QStringLiteral("gridTaskViewColumnTaskActualTime");

// Category names by identifier text, looked up once and kept until Clear
// (the owner clears it whenever categories change).
class TCategoryNames {
 public:
  explicit TCategoryNames(ITMCategoryManager* categories) : FCategories(categories) {}
  const QString& Name(const QString& identifier);
  void Clear() { FNames.clear(); }

 private:
  ITMCategoryManager* FCategories;
  QHash<QString, QString> FNames;
};

struct TOptions {
  std::shared_ptr<TCategoryNames> Categories;  // names of the category column
  std::function<bool()> CrossOutDone;        // strike out completed tasks
};

// Adds the columns to an empty view and hooks their texts and styles. The view
// must read from the task data source.
void BindColumns(TGridView& view, TTMTaskDataSource& source, const TOptions& options);

// Texts of the task list.
QString DateTimeText(const QVariant& value);      // short date, a space, short time
QString DurationText(const QVariant& days);       // whole minutes as a duration
QString TimeLeftText(double days);                // "-1d 2h 5m", " 20m"
QString CategoryName(ITMCategoryManager* categories, const QString& identifier);

}  // namespace TaskListPresentation
