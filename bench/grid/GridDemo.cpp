// A small task list in a grid view, for looking at the grid: grouped,
// filtered, with footer, group footers, preview rows and the header menu open.
// Usage: grid_demo <folder for the PNG files>   (run it under a display, e.g.
// xvfb-run -a -s "-screen 0 1280x800x24" grid_demo /tmp/shots)
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "Clock.h"
#include "GridDataSource.h"
#include "GridHeaderView.h"
#include "GridMenus.h"
#include "GridTreeView.h"
#include "GridView.h"

namespace {

struct TDemoTask {
  QString Name, Category, Note;
  int Priority;
  double DueInDays;  // from today; 0 = no due date
  double Hours;
  bool Done;
};

class TDemoSource : public IGridDataSource {
 public:
  std::vector<TDemoTask> Tasks;
  // Taken once when the source is built, so the due dates all count from the same day.
  TDateTime Today = Clock::Today();
  int RecordCount() const override { return int(Tasks.size()); }
  QVariant Value(int record, int itemId) const override {
    const auto& t = Tasks[size_t(record)];
    switch (itemId) {
      case 1: return t.Name;
      case 2: return t.Note;
      case 3: return t.Priority;
      case 4: return t.DueInDays != 0 ? QVariant(Today + t.DueInDays) : QVariant();
      case 5: return t.Done;
      case 9: return t.Category;
      // Hours become days here, the unit Duration expects: 6 hours are 0.25.
      case 24: return t.Hours / 24;
      default: return {};
    }
  }
  QString RecordIdentifier(int record) const override { return QString::number(record); }
};

QPixmap PriorityImage(int priority) {
  static const QColor colours[] = {QColor("#9e9e9e"), QColor("#64b5f6"), QColor("#81c784"),
                                   QColor("#ffb74d"), QColor("#e57373"), QColor("#d32f2f")};
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  // Clamped, because a priority outside 0 to 5 would read past the six colours.
  painter.setBrush(colours[std::clamp(priority, 0, 5)]);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(1, 1, 10, 10);
  return p;
}

// Takes days and rounds to whole minutes; adding 0.5 makes up for fractions such as 1/24 that a
// double can't hold exactly. Hours appear only when they come out whole: 2/24 gives "2 h", 1.5/24
// gives "90 min" and 0 gives "0 h". The rounding suits zero and positive values.
QString Duration(double days) {
  const int minutes = int(days * 1440 + 0.5);
  if (minutes % 60 != 0) return QStringLiteral("%1 min").arg(minutes);
  return QStringLiteral("%1 h").arg(minutes / 60);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
  // Saving a pixmap doesn't create folders, so the target has to exist before the timers write to
  // it.
  QDir().mkpath(folder);

  // Declared before the grid and so destroyed after it. The grid is given its address, and the
  // CellStyle function reads Tasks by reference.
  TDemoSource source;
  source.Tasks = {
      {"Buy groceries", "Home", "Milk, eggs, bread and something for the weekend.", 2, 0.5, 1.0, false},
      {"Fix the leaking tap", "Home", "", 3, -1.25, 2.0, false},
      {"Pay the electricity bill", "Home", "Due on the first working day of the month.", 4, 2, 0.5, false},
      {"Clean the garage", "Home", "", 2, 9, 4.0, true},
      {"Prepare the quarterly report with all figures from the regional offices", "Work",
       "Collect the figures from the three regional offices first.\nThen check the totals against the ledger.\n"
       "Send the draft to the team on Thursday.",
       4, 1, 6.0, false},
      {"Review pull requests", "Work", "", 2, 0, 1.5, false},
      {"Plan the team offsite", "Work", "Venue, catering and the agenda.", 3, 14, 3.0, false},
      {"Update the project wiki", "Work", "", 1, -3, 1.0, false},
      {"Renew the passport", "Personal", "Photos are in the drawer.", 5, 30, 1.0, false},
      {"Call grandmother", "Personal", "", 2, 0.25, 0.5, true},
      {"Book the dentist", "Personal", "", 3, 5, 0.25, false},
  };

  TGridView grid;
  grid.setWindowTitle(QStringLiteral("Grid view"));
  auto* done = grid.AddColumn(5, "Done", TGridValueType::Boolean, "colDone");
  done->Width = 60;
  done->Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
  auto* priority = grid.AddColumn(3, "Priority", TGridValueType::Integer, "colPriority");
  priority->Width = 80;
  priority->Image = [](const QVariant& v, int) { return PriorityImage(v.toInt()); };
  priority->ShowImageText = true;
  // Only the shown text changes. The value stays a number, so the priority filter below compares
  // with 2 and not with the word.
  priority->DisplayText = [](const QVariant& v, int, TGridTextContext) {
    static const char* names[] = {"Lowest", "Low", "Normal", "High", "Highest", "Urgent"};
    return QString::fromLatin1(names[std::clamp(v.toInt(), 0, 5)]);
  };
  auto* name = grid.AddColumn(1, "Name", TGridValueType::String, "colName");
  name->Width = 300;
  name->FooterKind = TGridSummaryKind::Count;
  name->FooterFormat = "Count: #0";
  name->GroupFooterKind = TGridSummaryKind::Count;
  auto* category = grid.AddColumn(9, "Category", TGridValueType::String, "colCategory");
  category->Width = 110;
  auto* due = grid.AddColumn(4, "Due Date&Time", TGridValueType::DateTime, "colDue");
  due->Width = 150;
  auto* hours = grid.AddColumn(24, "Estimated Time", TGridValueType::Float, "colEstimated");
  hours->Width = 120;
  hours->DisplayText = [](const QVariant& v, int, TGridTextContext) {
    return v.isValid() ? Duration(v.toDouble()) : QString();
  };
  hours->FooterKind = TGridSummaryKind::Sum;
  hours->GroupFooterKind = TGridSummaryKind::Sum;
  // The sum is in days and needs the same formatting as the cells.
  hours->SummaryText = [](TGridSummaryKind kind, const QVariant& v, bool) {
    return kind == TGridSummaryKind::Sum ? Duration(v.toDouble()) : v.toString();
  };
  auto* note = grid.AddColumn(2, "Note", TGridValueType::String, "colNote");
  // Hidden as a column, but the preview rows take their text from it.
  note->Visible = false;
  grid.UpdateColumns();
  grid.SetDataSource(&source);

  grid.CellStyle = [&](int record, int column, TGridCellStyle& style) {
    const auto& t = source.Tasks[size_t(record)];
    if (t.Done) style.StrikeOut = true;
    // The due column is 4 both by position and by item id. Red marks unfinished tasks with a
    // negative offset, such as -1.25 for the leaking tap.
    if (column == 4 && !t.Done && t.DueInDays < 0) style.TextColor = Qt::red;
  };
  grid.SetPreviewColumn(grid.ColumnIndex("colNote"));
  grid.SetPreviewVisible(true);
  grid.SetFooterVisible(true);
  grid.SetGroupFootersVisible(true);
  grid.GroupBy(grid.ColumnIndex("colCategory"));
  grid.SetSortOrder(grid.ColumnIndex("colPriority"), TGridSortOrder::Descending);
  grid.SetSortOrder(grid.ColumnIndex("colName"), TGridSortOrder::Ascending, true);
  grid.ExpandAll();
  grid.AddFilterGroup(grid.ColumnIndex("colCategory"),
                      {{TGridFilterOperator::Equal, "Home", {}, TGridDatePeriod::None, "Home"},
                       {TGridFilterOperator::Equal, "Work", {}, TGridDatePeriod::None, "Work"}});
  // Of the Home and Work tasks, this condition drops just the wiki update, which has priority 1.
  grid.AddFilterCondition(grid.ColumnIndex("colPriority"), TGridFilterOperator::GreaterOrEqual, 2, "Normal");
  // Record 4 is the quarterly report, which meets both filters and has a three-line note for the
  // preview. The index counts in Tasks, while FocusedRow gives a row of the view, so the focus has
  // to be set before the selection.
  grid.SetFocusedRecordIndex(4);
  grid.SelectRow(grid.FocusedRow());
  grid.resize(1100, 640);
  grid.move(20, 20);
  grid.show();

  // Declared outside the timers because the first one creates the menu and the second closes it.
  TGridHeaderMenu* menu = nullptr;
  // The timers fire once exec() runs, and their delays all count from about now. Each step relies
  // on the one before: the plain picture at 400 ms, the menu at 1200 and the new style at 1600.
  QTimer::singleShot(400, [&] {
    grid.grab().save(folder + "/grid.png");
    auto* header = grid.Header();
    const int column = grid.ColumnIndex("colName");
    menu = new TGridHeaderMenu(grid, column, &grid);
    menu->popup(header->mapToGlobal(QPoint(header->sectionViewportPosition(column) + 40, header->height())));
  });
  QTimer::singleShot(1200, [&] {
    // The menu is a window of its own, which grid.grab() would miss, so the screen is captured
    // instead.
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/grid_header_menu.png");
    menu->close();
    grid.SetStyleSheetName("Slate");
  });
  QTimer::singleShot(1600, [&] {
    grid.grab().save(folder + "/grid_slate.png");
    std::printf("screenshots written to %s\n", folder.toLocal8Bit().constData());
    app.quit();
  });
  return app.exec();
}
