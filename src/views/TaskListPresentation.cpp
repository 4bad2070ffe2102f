/*
 * Defines how tasks appear in the grid: columns, texts, images, sort order, footers and cell
 * colours. BindColumns is the entry point; it adds the columns, widens them to fit sample texts
 * and gives the view callbacks built on the formatters here. Those callbacks run long after
 * BindColumns returns and hold the data source by plain pointer, so the source must outlive their
 * use. Moments and durations are both numbers of days, with the time as the fraction.
 */
#include "TaskListPresentation.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <cmath>

#include "FormatSettings.h"
#include "GridValue.h"
#include "GridView.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMTask.h"
#include "TTMTask.h"
#include "TTMTaskDataSource.h"

namespace TaskListPresentation {
namespace {

// Draws a rounded square with a darker rim and, if given, a white letter. A QPixmap needs the GUI
// application to exist, so the images built from this must stay function-local statics, created at
// first use, and not become namespace-level constants.
QPixmap Badge(const QColor& color, const QString& letter = {}) {
  QPixmap pixmap(14, 14);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(color.darker(130));
  p.setBrush(color);
  p.drawRoundedRect(QRectF(1, 1, 12, 12), 3, 3);
  if (!letter.isEmpty()) {
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, letter);
  }
  return pixmap;
}

const QPixmap& PriorityImage(int priority) {
  static const QPixmap images[6] = {Badge(QColor(0x9e, 0xa7, 0xb3)), Badge(QColor(0x6b, 0xa3, 0xd6)),
                                    Badge(QColor(0x5c, 0xb8, 0x5c)), Badge(QColor(0xf0, 0xad, 0x4e)),
                                    Badge(QColor(0xe0, 0x6c, 0x2f)), Badge(QColor(0xd9, 0x35, 0x35))};
  static const QPixmap none;
  // A priority outside 0 to 5 gets the empty image, itself static so that the returned reference
  // stays valid.
  return priority >= 0 && priority <= 5 ? images[priority] : none;
}

// The state flags as up to four small badges: note, reminder, recurrence, link.
QPixmap StateImage(int flags) {
  // An invalid value reads as 0 and so ends here with no image.
  if (flags <= 0) return {};
  static const QPixmap parts[4] = {Badge(QColor(0xc9, 0xa2, 0x27), "N"), Badge(QColor(0x3a, 0x7b, 0xd5), "R"),
                                   Badge(QColor(0x7a, 0x4e, 0xc2), "C"), Badge(QColor(0x2e, 0x9e, 0x8f), "L")};
  int count = 0;
  for (int bit = 0; bit < 4; ++bit) count += (flags >> bit) & 1;
  // Each badge takes 15 pixels, 14 for the image and 1 for the gap. Flags 5 have bits 0 and 2 set,
  // giving a strip 30 pixels wide with N at 0 and C at 15; unset bits leave no hole.
  QPixmap pixmap(count * 15, 14);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  int x = 0;
  for (int bit = 0; bit < 4; ++bit)
    if ((flags >> bit) & 1) {
      p.drawPixmap(x, 0, parts[bit]);
      x += 15;
    }
  return pixmap;
}

// Validity is tested first because toInt turns an invalid value into 0, which is a priority of its
// own. StatusText does the same for the status.
QString PriorityText(const QVariant& v) {
  return v.isValid() ? QString::fromStdString(TaskPriorityCaption(v.toInt())) : QString();
}
QString StatusText(const QVariant& v) {
  return v.isValid() ? QString::fromStdString(TaskStatusCaption(v.toInt())) : QString();
}

// A sum stands without a label, while minimum, maximum and average carry one. Other kinds, such as
// Count, are no durations and give an empty text.
QString SummaryDuration(TGridSummaryKind kind, const QVariant& value) {
  const QString text = DurationText(value);
  switch (kind) {
    case TGridSummaryKind::Min:
      return QCoreApplication::translate("TaskListPresentation", "Min: %1").arg(text);
    case TGridSummaryKind::Max:
      return QCoreApplication::translate("TaskListPresentation", "Max: %1").arg(text);
    case TGridSummaryKind::Average:
      return QCoreApplication::translate("TaskListPresentation", "AVG: %1").arg(text);
    case TGridSummaryKind::Sum:
      return text;
    default: return {};
  }
}

ITMTask* TaskOf(TTMTaskDataSource& source, int record) { return source.Task(record); }

}  // namespace

QString DateTimeText(const QVariant& value) {
  if (GridValue::IsBlank(value)) return {};
  // One number feeds both formatters: the whole part is the day and the fraction the time.
  const double moment = value.toDouble();
  return QString::fromStdString(Format::ShortDate(moment) + " " + Format::ShortTime(moment));
}

QString DurationText(const QVariant& days) {
  if (GridValue::IsBlank(days)) return {};
  return QString::fromStdString(TTMTask::DurationText(days.toDouble()));
}

// Zero hours are left out, but minutes are written for any accepted value: 1.5 days gives "1d 12h
// 0m" and 2 days gives "2d 0m". The sign is set apart first, and the rest works on the magnitude.
QString TimeLeftText(double days) {
  // Must come before llround, whose result is unspecified for NaN, infinity or a value out of
  // range. The limit of 1e9 days is 8.64e13 seconds, which long long holds easily.
  if (!std::isfinite(days) || std::fabs(days) > 1e9) return {};
  QString text;
  if (days < 0) text = "-";
  // Whole seconds, so that exactly one hour is not read as 59 minutes.
  const long long seconds = std::llround(std::fabs(days) * SecondsPerDay);
  const long long whole = seconds / 86400;
  const long long rest = seconds % 86400;
  if (whole > 0) text += QString::number(whole) + "d";
  if (rest >= 3600) text += " " + QString::number(rest / 3600) + "h";
  // Seconds short of a full minute are cut off: a rest of 3599 gives 59m.
  text += " " + QString::number((rest % 3600) / 60) + "m";
  return text;
}

// Gives an empty text alike for no manager, no identifier and an identifier the manager does not
// know.
QString CategoryName(ITMCategoryManager* categories, const QString& identifier) {
  if (!categories || identifier.isEmpty()) return {};
  ITMCategory* category = categories->FindByIdentifier(identifier.toStdString());
  return category ? QString::fromStdString(category->GetName()) : QString();
}

const QString& TCategoryNames::Name(const QString& identifier) {
  auto it = FNames.constFind(identifier);
  // Misses are stored too, as empty names, so an unknown identifier is looked up once. A category
  // renamed later keeps its old name here for as long as its entry stays in the cache.
  if (it == FNames.cend()) it = FNames.insert(identifier, CategoryName(FCategories, identifier));
  return it.value();
}

namespace {
// The text a value holds, without copying it (sorting compares many pairs).
const QString& TextOf(const QVariant& value) {
  // Stands in for values that hold no QString, invalid ones included, so a reference can be
  // returned without a temporary. In the other case the reference points into the value itself and
  // lasts only as long as that does.
  static const QString empty;
  return value.metaType().id() == QMetaType::QString ? *static_cast<const QString*>(value.constData()) : empty;
}
}  // namespace

namespace {
// Widths that show every caption whole and the longest texts a column
// typically holds, so values are not ellipsised; a column keeps its width
// when that is wider.
void FitWidths(TGridView& view) {
  // Month, day, hour and minute all have two digits, so the formatted date is not shortened by
  // single-digit fields.
  const QVariant moment = EncodeDateTime(2026, 12, 28, 23, 58);
  QStringList dates{DateTimeText(moment)}, priorities, statuses, durations;
  for (int i = 0; i <= 5; ++i) {
    priorities << PriorityText(i);
    statuses << StatusText(i);
  }
  // Minutes, divided by 1440 to give days: 59 minutes, 23 hours, 6 days and 3 weeks, so that
  // several units are measured.
  for (double minutes : {59.0, 23.0 * 60, 6.0 * 1440, 3.0 * 7 * 1440}) durations << DurationText(minutes / 1440);
  // Keyed by column name; a column without an entry, such as the task name, is sized by its
  // caption and preset width alone. The time left sample comes out as "-99d 23h 59m", sign
  // included.
  const QList<std::pair<QString, QStringList>> samples{
      {ColPriority, priorities},
      {ColDueDateTime, dates},
      {ColReminderTime, dates},
      {ColDueDate, {QString::fromStdString(Format::ShortDate(moment.toDouble()))}},
      {ColDaysLeft, {"-9999"}},
      {ColTimeLeft, {TimeLeftText(-99 - 23.0 / 24 - 59.0 / 1440)}},
      {ColStatus, statuses},
      {ColComplete, {"100%"}},
      {ColEstimated, durations},
      {ColActual, durations},
      {"gridTaskViewColumnTaskDateCreated", dates},
      {"gridTaskViewColumnTaskDateOpened", dates},
      {"gridTaskViewColumnTaskDateComplleted", dates},
      {"gridTaskViewColumnTaskDateLastModified", dates}};
  for (int column = 0; column < view.ColumnCount(); ++column) {
    QStringList texts;
    for (const auto& [name, list] : samples)
      if (view.Column(column)->Name == name) texts = list;
    int width = std::max(view.Column(column)->Width, view.CaptionWidth(column));
    for (const QString& text : texts) width = std::max(width, view.TextWidth(column, text));
    view.SetColumnWidth(column, width);
  }
}
}  // namespace

void BindColumns(TGridView& view, TTMTaskDataSource& source, const TOptions& options) {
  using T = TGridValueType;
  // The category callbacks copy this shared pointer, so the cache lives as long as they do. It may
  // be null; the category column then shows no text and its comparison treats all rows as equal.
  std::shared_ptr<TCategoryNames> categories = options.Categories;
  auto dateText = [](const QVariant& v, int, TGridTextContext) { return DateTimeText(v); };
  auto durationText = [](const QVariant& v, int, TGridTextContext) { return DurationText(v); };
  auto durationSummary = [](TGridSummaryKind kind, const QVariant& v, bool) { return SummaryDuration(kind, v); };

  TGridColumn* c = view.AddColumn(5, QCoreApplication::translate("TaskListPresentation", "Done"), T::Boolean, ColDone);
  c->ShowCheckBox = true;
  c->Width = 44;
  c->Alignment = Qt::AlignCenter;
  c = view.AddColumn(21, QCoreApplication::translate("TaskListPresentation", "Info"), T::Integer, ColInfo);
  c->Width = 52;
  c->Image = [](const QVariant& v, int) { return StateImage(v.toInt()); };
  // The badges carry the meaning in the grid, so the text stays empty there. An export gets words
  // instead: a task with a note and a link gives "Note, Link".
  c->DisplayText = [](const QVariant& v, int, TGridTextContext context) {
    if (context != TGridTextContext::Export) return QString();
    const int flags = v.toInt();
    QStringList parts;
    if (flags & AttributeNote) parts << QCoreApplication::translate("TaskListPresentation", "Note");
    if (flags & AttributeAlarm) parts << QCoreApplication::translate("TaskListPresentation", "Reminder");
    if (flags & AttributeRecurrence) parts << QCoreApplication::translate("TaskListPresentation", "Recurring");
    if (flags & AttributeLink) parts << QCoreApplication::translate("TaskListPresentation", "Link");
    return parts.join(", ");
  };
  c = view.AddColumn(1, QCoreApplication::translate("TaskListPresentation", "Name"), T::String, ColName);
  c->Width = 260;
  c->FooterKind = TGridSummaryKind::Count;
  c->FooterFormat = QCoreApplication::translate("TaskListPresentation", "Count: #0");
  c->GroupFooterKind = TGridSummaryKind::Count;
  c = view.AddColumn(3, QCoreApplication::translate("TaskListPresentation", "Priority"), T::Integer, ColPriority);
  c->Width = 90;
  c->Image = [](const QVariant& v, int) { return v.isValid() ? PriorityImage(v.toInt()) : QPixmap(); };
  c->ShowImageText = true;
  c->DisplayText = [](const QVariant& v, int, TGridTextContext) { return PriorityText(v); };
  // Negative when the first is lower: 2 against 5 gives -3. Values as small as priorities cannot
  // overflow the subtraction, and an invalid one counts as 0.
  c->Compare = [](const QVariant& a, const QVariant& b, int, int) { return a.toInt() - b.toInt(); };
  c = view.AddColumn(4, QCoreApplication::translate("TaskListPresentation", "Due Date&Time"), T::DateTime,
                     ColDueDateTime);
  c->Width = 130;
  c->DisplayText = dateText;
  c = view.AddColumn(22, QCoreApplication::translate("TaskListPresentation", "Due Date"), T::DateTime, ColDueDate);
  c->Width = 90;
  c->Visible = false;
  c->DisplayText = [](const QVariant& v, int, TGridTextContext) {
    return GridValue::IsBlank(v) ? QString() : QString::fromStdString(Format::ShortDate(v.toDouble()));
  };
  c = view.AddColumn(23, QCoreApplication::translate("TaskListPresentation", "Days Left"), T::Integer, ColDaysLeft);
  c->Width = 70;
  c->Visible = false;
  c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
  c = view.AddColumn(12, QCoreApplication::translate("TaskListPresentation", "Time Left"), T::Float, ColTimeLeft);
  c->Width = 100;
  c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
  c->DisplayText = [](const QVariant& v, int, TGridTextContext) {
    return GridValue::IsBlank(v) ? QString() : TimeLeftText(v.toDouble());
  };
  // Compares the numbers, since as text "10h" would come before "2h". A blank counts as 0, which
  // puts tasks without a time left between the overdue and the coming ones.
  c->Compare = [](const QVariant& a, const QVariant& b, int, int) {
    const double x = GridValue::IsBlank(a) ? 0 : a.toDouble();
    const double y = GridValue::IsBlank(b) ? 0 : b.toDouble();
    const double d = x - y;
    // The sign is taken by comparison because a conversion to int would turn a difference of 0.4
    // days into 0, making the two rows equal.
    return d < 0 ? -1 : d > 0 ? 1 : 0;
  };
  c = view.AddColumn(13, QCoreApplication::translate("TaskListPresentation", "Status"), T::Integer, ColStatus);
  c->Width = 90;
  c->DisplayText = [](const QVariant& v, int, TGridTextContext) { return StatusText(v); };
  c = view.AddColumn(11, QCoreApplication::translate("TaskListPresentation", "Complete"), T::Integer, ColComplete);
  c->Width = 70;
  c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
  c->DisplayText = [](const QVariant& v, int, TGridTextContext) {
    return v.isValid() ? QString::number(v.toInt()) + "%" : QString();
  };
  c = view.AddColumn(8, QCoreApplication::translate("TaskListPresentation", "Reminder Time"), T::DateTime,
                     ColReminderTime);
  c->Width = 130;
  c->Visible = false;
  c->DisplayText = dateText;
  c = view.AddColumn(2, QCoreApplication::translate("TaskListPresentation", "Note"), T::String, ColNote);
  c->Width = 200;
  c->Visible = false;
  c = view.AddColumn(9, QCoreApplication::translate("TaskListPresentation", "Category"), T::String, ColCategory);
  c->Width = 120;
  c->DisplayText = [categories](const QVariant& v, int, TGridTextContext) {
    return categories ? categories->Name(v.toString()) : QString();
  };
  // The cells hold identifiers, but the order must follow the names the user sees. Equal
  // identifiers are settled before any lookup, which saves work when many tasks share a category.
  c->Compare = [categories](const QVariant& a, const QVariant& b, int, int) {
    const QString& x = TextOf(a);
    const QString& y = TextOf(b);
    if (!categories || x == y) return 0;
    return categories->Name(x).compare(categories->Name(y));
  };
  c = view.AddColumn(14, QCoreApplication::translate("TaskListPresentation", "Hyperlink"), T::String, ColHyperlink);
  c->Width = 150;
  c->Visible = false;
  struct TDateColumn {
    int Id;
    const char* Caption;
    const char* Name;
  };
  // The captions are only marked for translation in this list and translated inside the loop. The
  // names must match the keys in FitWidths letter for letter, or the column loses its sample
  // width.
  for (const TDateColumn& d :
       {TDateColumn{15, QT_TRANSLATE_NOOP("TaskListPresentation", "Date Created"), "gridTaskViewColumnTaskDateCreated"},
        TDateColumn{16, QT_TRANSLATE_NOOP("TaskListPresentation", "Date Opened"), "gridTaskViewColumnTaskDateOpened"},
        TDateColumn{17, QT_TRANSLATE_NOOP("TaskListPresentation", "Date Completed"),
                    "gridTaskViewColumnTaskDateComplleted"},
        TDateColumn{18, QT_TRANSLATE_NOOP("TaskListPresentation", "Date Last Modified"),
                    "gridTaskViewColumnTaskDateLastModified"}}) {
    c = view.AddColumn(d.Id, QCoreApplication::translate("TaskListPresentation", d.Caption), T::DateTime, d.Name);
    c->Width = 130;
    c->Visible = false;
    c->DisplayText = dateText;
  }
  c = view.AddColumn(19, QCoreApplication::translate("TaskListPresentation", "Resources"), T::String,
                     "gridTaskViewColumnTaskResources");
  c->Visible = false;
  c = view.AddColumn(20, QCoreApplication::translate("TaskListPresentation", "Department"), T::String,
                     "gridTaskViewColumnTaskResourcesDepartment");
  c->Visible = false;
  // Both columns hold days, so footers and group footers can add them up, and SummaryText words
  // the total in the same way as the cells.
  for (auto [id, caption, name] :
       {std::tuple{24, QT_TRANSLATE_NOOP("TaskListPresentation", "Estimated Time"), ColEstimated},
        std::tuple{25, QT_TRANSLATE_NOOP("TaskListPresentation", "Actual Time"), ColActual}}) {
    c = view.AddColumn(id, QCoreApplication::translate("TaskListPresentation", caption), T::Float, name);
    c->Width = 100;
    c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    c->DisplayText = durationText;
    c->FooterKind = TGridSummaryKind::Sum;
    c->GroupFooterKind = TGridSummaryKind::Sum;
    c->SummaryText = durationSummary;
  }
  // The note column starts hidden as a column and is used for the preview. The lookup by name
  // needs the column to have been added already.
  view.SetPreviewColumn(view.ColumnIndex(ColNote));
  // Has to follow the width assignments above: it starts from each preset width and only widens
  // it, and a later assignment would undo the result.
  FitWidths(view);
  view.UpdateColumns();

  // The style callback outlives this call, so it captures pointers and indexes by value, not the
  // local variables by reference. The two indexes are looked up once and hold only while the
  // columns keep their positions.
  TTMTaskDataSource* src = &source;
  const int timeLeft = view.ColumnIndex(ColTimeLeft);
  const int daysLeft = view.ColumnIndex(ColDaysLeft);
  auto crossOut = options.CrossOutDone;
  const TGridView* grid = &view;
  view.CellStyle = [src, grid, timeLeft, daysLeft, crossOut](int record, int column, TGridCellStyle& style) {
    ITMTask* task = TaskOf(*src, record);
    // A record without a task keeps the style it came with.
    if (!task) return;
    // Red marks a task that is late and still open. Without the due date test, a task that has
    // none could be judged by a meaningless time left.
    if ((column == timeLeft || column == daysLeft) && task->GetHasDueDate() && !task->GetCompleted() &&
        task->GetTimeLeft() < 0)
      style.TextColor = QColor(0xd0, 0x10, 0x10);
    // The option is asked for each cell, so a changed setting shows at the next repaint. Without a
    // callback, completed tasks are crossed out.
    if (task->GetCompleted() && (!crossOut || crossOut())) {
      style.StrikeOut = true;
      // Greyed: halfway between the text and the background, readable on a
      // light palette and on a dark one.
      const QPalette& palette = grid->palette();
      // Read from the view at each call, so a change of palette is followed. Black on white and
      // white on black both average to 127 per channel.
      const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
      // Red needs an open task and grey a completed one, so they never compete; this test keeps a
      // colour that was already in the style on entry.
      if (!style.TextColor.isValid())
        style.TextColor =
            QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2, (text.blue() + base.blue()) / 2);
    }
  };
}

}  // namespace TaskListPresentation
