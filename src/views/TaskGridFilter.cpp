/*
 * Translates the task filter into grid conditions and carries the grid's filter through a stream.
 * Rebuild swaps the conditions of three columns inside one view update. Write and Read share one
 * layout, a four-byte mark, a 32-bit length and the view's own filter bytes, so a change to one
 * must be made in the other.
 */
#include "TaskGridFilter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstring>

#include "FormatSettings.h"
#include "GridView.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMFilter.h"
#include "Stream.h"
#include "TaskListPresentation.h"

namespace TaskGridFilter {
namespace {
// "PGF" and a format number, then the length of the filter bytes.
constexpr char kMagic[4] = {'P', 'G', 'F', '1'};
// 16 MiB, tested before the buffer is sized, so a damaged length cannot cause a huge allocation.
constexpr uint32_t kMaxBytes = 16u << 20;

// The comparison kinds and unknown numbers come back as None, which Rebuild takes as no period to
// add.
TGridDatePeriod PeriodOf(int kind) {
  switch (kind) {
    case DueDateYesterday: return TGridDatePeriod::Yesterday;
    case DueDateToday: return TGridDatePeriod::Today;
    case DueDateTomorrow: return TGridDatePeriod::Tomorrow;
    case DueDateLastWeek: return TGridDatePeriod::LastWeek;
    case DueDateLastMonth: return TGridDatePeriod::LastMonth;
    case DueDateLastYear: return TGridDatePeriod::LastYear;
    case DueDateThisWeek: return TGridDatePeriod::ThisWeek;
    case DueDateThisMonth: return TGridDatePeriod::ThisMonth;
    case DueDateThisYear: return TGridDatePeriod::ThisYear;
    case DueDateNextWeek: return TGridDatePeriod::NextWeek;
    case DueDateNextMonth: return TGridDatePeriod::NextMonth;
    case DueDateNextYear: return TGridDatePeriod::NextYear;
    default: return TGridDatePeriod::None;
  }
}
}  // namespace

QString DoneFilterText(int mode) {
  switch (mode) {
    case DoneFilterDone:
      return QCoreApplication::translate("TaskGridFilter", "Done");
    case DoneFilterUndone:
      return QCoreApplication::translate("TaskGridFilter", "Undone");
    default:
      return QCoreApplication::translate("TaskGridFilter", "All");
  }
}

QString DueDateConditionText(int kind) {
  // Indexed by kind, so the order must follow the due-date constants. The entries are only marked
  // for translation here and translated at each call; a static table of translated texts would
  // keep the language of the first call.
  static const char* const texts[DueDateKindCount] = {
      QT_TRANSLATE_NOOP("TaskGridFilter", "is less than or equal to"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "equals"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "is greater than or equal to"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Yesterday"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Today"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Tomorrow"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Last Week"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Last Month"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Last Year"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "This Week"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "This Month"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "This Year"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Next Week"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Next Month"),
      QT_TRANSLATE_NOOP("TaskGridFilter", "Next Year")};
  return kind >= 0 && kind < DueDateKindCount ? QCoreApplication::translate("TaskGridFilter", texts[kind]) : QString();
}

void Rebuild(TGridView& view, ITMFilter& filter, ITMCategoryManager* categories) {
  using namespace TaskListPresentation;
  const int category = view.ColumnIndex(ColCategory);
  const int done = view.ColumnIndex(ColDone);
  const int due = view.ColumnIndex(ColDueDateTime);
  // Leaves before BeginUpdate, so a grid lacking one of the columns keeps its conditions and no
  // update is left open.
  if (category < 0 || done < 0 || due < 0) return;
  view.BeginUpdate();
  view.RemoveFilterConditions(category);
  std::vector<TGridFilterCondition> any;
  for (int i = 0; i < filter.GetCategoryCount(); ++i) {
    const std::string id = filter.GetCategory(i);
    ITMCategory* c = categories ? categories->FindByIdentifier(id) : nullptr;
    // An identifier that no category answers to is skipped. If none can be resolved, the category
    // column ends up without a condition.
    if (!c) continue;
    TGridFilterCondition condition;
    condition.Operator = TGridFilterOperator::Equal;
    condition.Value = QString::fromStdString(c->GetIdentifier());
    condition.DisplayText = QString::fromStdString(c->GetName());
    any.push_back(condition);
  }
  if (!any.empty()) view.AddFilterGroup(category, any);

  view.RemoveFilterConditions(done);
  const int mode = filter.GetDoneFilter();
  if (mode != DoneFilterAll) view.AddFilterCondition(done, TGridFilterOperator::Equal, mode == DoneFilterDone, DoneFilterText(mode));

  view.RemoveFilterConditions(due);
  const TDateTime date = filter.GetFilterDate();
  const int kind = filter.GetDueDateFilter();
  // The comparison kinds need a date. The kinds above DueDateAtLeast are relative periods and
  // apply even when the date is 0.
  if (date > 0 || kind > DueDateAtLeast) {
    const TDateTime day = DateOf(date);
    // The last second of the day, as a day fraction: day 46000 gives about 46000.99999, so a task
    // due at 23:59:59 still falls within the day.
    const TDateTime last = day + 1 - 1.0 / SecondsPerDay;
    const QString dateText = QString::fromStdString(Format::ShortDate(day));
    switch (kind) {
      case DueDateAtMost: view.AddFilterCondition(due, TGridFilterOperator::LessOrEqual, last, dateText); break;
      // Due values carry a time of day, so equality with a day is a range: 46000.625, which is
      // 15:00, lies between day and last. The upper bound comes after the text in the arguments.
      case DueDateEquals: view.AddFilterCondition(due, TGridFilterOperator::Between, day, dateText, last); break;
      case DueDateAtLeast: view.AddFilterCondition(due, TGridFilterOperator::GreaterOrEqual, day, dateText); break;
      default:
        if (PeriodOf(kind) != TGridDatePeriod::None) view.AddFilterPeriod(due, PeriodOf(kind), DueDateConditionText(kind));
    }
  }
  view.SetFilterActive(true);
  view.EndUpdate();
}

void Write(TStream& stream, const TGridView& view) {
  const QByteArray bytes = view.FilterBytes();
  // Stored in the machine's byte order, and written even when it is 0, so an empty filter still
  // leaves a header that Read accepts.
  const uint32_t size = uint32_t(bytes.size());
  stream.Write(kMagic, sizeof kMagic);
  stream.Write(&size, sizeof size);
  if (size) stream.Write(bytes.constData(), size);
}

bool Read(TStream& stream, TGridView& view) {
  char magic[4] = {};
  uint32_t size = 0;
  // The sizes are unsigned, so a position beyond the end would wrap to a huge remainder without
  // this test.
  const uint64_t left = stream.Size() > stream.Position() ? stream.Size() - stream.Position() : 0;
  // The tests stop at the first failure, so left - 8 is computed only when left is at least 8.
  // With 20 bytes left, a size of up to 12 is accepted.
  bool ok = left >= 8 && stream.Read(magic, 4) == 4 && std::memcmp(magic, kMagic, 4) == 0 &&
            stream.Read(&size, 4) == 4 && size <= left - 8 && size <= kMaxBytes;
  QByteArray bytes;
  if (ok) {
    bytes.resize(qsizetype(size));
    ok = size == 0 || stream.Read(bytes.data(), size) == size;
  }
  // The view can still refuse bytes that were read in full. Either way the grid filter is cleared,
  // so the conditions of a previously opened database do not linger.
  if (!ok || !view.SetFilterBytes(bytes)) {
    view.ClearFilter();
    return false;
  }
  return true;
}

}  // namespace TaskGridFilter
