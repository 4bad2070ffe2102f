// Speed of the grid view over 100 000 records: first display, re-read after a
// change, sorting by a text column, grouping by a column with 50 values,
// applying a filter and scrolling to the end. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "GridDataSource.h"
#include "GridTreeView.h"
#include "GridView.h"

namespace {

// Like the task list's source: values are made from the records' own fields
// on every call.
class TBenchSource : public IGridDataSource {
 public:
  struct TRecord {
    std::string Name, Category, Note;
    int Priority = 0;
    double Due = 0, Hours = 0;
    bool Done = false;
  };
  std::vector<TRecord> Records;

  // The fixed seed gives the same records on each run, so timings can be compared. Records are
  // drawn one after another, so a source of 200 000 starts with the same 100 000 as the smaller
  // one.
  explicit TBenchSource(int count) {
    std::mt19937 random(42);
    Records.resize(size_t(count));
    for (auto& r : Records) {
      r.Name = "Task " + std::to_string(random() % 1000000) + " " + std::string(1, char('a' + random() % 26)) + "lpha";
      r.Category = "Category " + std::to_string(random() % 50);
      r.Note = random() % 3 == 0 ? "Remember the details of this task" : "";
      r.Priority = int(random() % 6);
      // About one record in four gets 0, which Value turns into an empty cell; the others lie
      // between 46000.5 and 46999.5.
      r.Due = random() % 4 == 0 ? 0 : 46000 + double(random() % 1000) + 0.5;
      r.Hours = double(random() % 100) / 4;
      r.Done = random() % 2 == 0;
    }
  }
  int RecordCount() const override { return int(Records.size()); }
  // itemId is the first argument of AddColumn, not the column's position in the view: item 5 is
  // Done, while the column at position 5 is Hours. A new field needs a case here and a column in
  // MakeView.
  QVariant Value(int record, int itemId) const override {
    const auto& r = Records[size_t(record)];
    switch (itemId) {
      case 1: return QString::fromStdString(r.Name);
      case 2: return QString::fromStdString(r.Category);
      case 3: return r.Priority;
      case 4: return r.Due > 0 ? QVariant(r.Due) : QVariant();
      case 5: return r.Done;
      case 6: return r.Hours;
      case 7: return QString::fromStdString(r.Note);
      default: return {};
    }
  }
  QString RecordIdentifier(int record) const override { return QString::number(record); }
};

constexpr int Records = 100000;

// The benchmarks address columns by position, in the order added here: Done 0, Name 1, Category 2,
// Priority 3, Due 4, Hours 5, Note 6. Inserting a column shifts those numbers below. The view gets
// only the source's address, so callers declare the source first and it outlives the view.
std::unique_ptr<TGridView> MakeView(TBenchSource& source) {
  auto view = std::make_unique<TGridView>();
  view->AddColumn(5, "Done", TGridValueType::Boolean, "colDone");
  view->AddColumn(1, "Name", TGridValueType::String, "colName")->Width = 220;
  view->AddColumn(2, "Category", TGridValueType::String, "colCategory");
  view->AddColumn(3, "Priority", TGridValueType::Integer, "colPriority");
  view->AddColumn(4, "Due Date&Time", TGridValueType::DateTime, "colDue")->Width = 140;
  auto* hours = view->AddColumn(6, "Hours", TGridValueType::Float, "colHours");
  hours->FooterKind = TGridSummaryKind::Sum;
  view->AddColumn(7, "Note", TGridValueType::String, "colNote")->Visible = false;
  view->Column(1)->FooterKind = TGridSummaryKind::Count;
  view->Column(1)->FooterFormat = "Count: #0";
  view->UpdateColumns();
  view->SetFooterVisible(true);
  view->SetPreviewColumn(6);
  view->resize(1000, 700);
  view->SetDataSource(&source);
  return view;
}

// repaint() draws at once, where update() would only queue the work, so the drawing falls inside
// the timed part. Qt skips repaint() on a hidden widget, so show() has to come first.
void Paint(TGridView& view) {
  view.repaint();
  view.TreeView()->viewport()->repaint();
  QApplication::processEvents();
}

// The second number in statm is the resident size in pages. Times 4 it is KB for pages of 4 KB, so
// 25 000 pages give 100 000. The result is 0 when the file can't be opened or parsed.
long RssKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

void BM_FirstDisplay(benchmark::State& state) {
  TBenchSource source(Records);
  for (auto _ : state) {
    auto view = MakeView(source);
    view->show();
    Paint(*view);
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstDisplay)->Unit(benchmark::kMillisecond)->Iterations(5);

// Resident memory the views add: one over 100 000 records, then (the first
// still alive) one over 200 000, sorted and grouped by 50 values.
void BM_Memory(benchmark::State& state) {
  TBenchSource small(Records), large(2 * Records);
  for (auto _ : state) {
    // Both sources are filled before this reading, so the differences leave out the records
    // themselves.
    const long before = RssKb();
    auto a = MakeView(small);
    a->SetSortOrder(1, TGridSortOrder::Ascending);
    a->GroupBy(2);
    a->ExpandAll();
    a->show();
    Paint(*a);
    const long afterA = RssKb();
    auto b = MakeView(large);
    b->SetSortOrder(1, TGridSortOrder::Ascending);
    b->GroupBy(2);
    b->ExpandAll();
    b->show();
    Paint(*b);
    const long afterB = RssKb();
    state.counters["KB_100k"] = double(afterA - before);
    state.counters["KB_200k"] = double(afterB - afterA);
    // Growth of 20 000 KB over 100 000 records would come to 204.8 bytes each.
    state.counters["bytes_per_record_100k"] = double(afterA - before) * 1024 / Records;
    state.counters["bytes_per_record_200k"] = double(afterB - afterA) * 1024 / (2 * Records);
  }
}
BENCHMARK(BM_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReReadAfterChange(benchmark::State& state) {
  TBenchSource source(Records);
  auto view = MakeView(source);
  view->show();
  view->SetSortOrder(4, TGridSortOrder::Ascending);
  view->SetFocusedRecordIndex(500);
  view->SelectRow(view->FocusedRow());
  Paint(*view);
  int i = 0;
  for (auto _ : state) {
    // Hours is not the sort column (position 4 is Due), so the edit gives no reason for rows to
    // move. Ten passes touch records 0 to 9.
    source.Records[size_t(i++ % Records)].Hours += 1;
    source.DataChanged();
    Paint(*view);
  }
  // A re-read has to keep the focus on its record; a fast run that loses it is reported as an
  // error.
  if (view->FocusedRecordIndex() != 500) state.SkipWithError("the focus moved");
}
BENCHMARK(BM_ReReadAfterChange)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SortByText(benchmark::State& state) {
  TBenchSource source(Records);
  auto view = MakeView(source);
  view->show();
  Paint(*view);
  for (auto _ : state) {
    view->SetSortOrder(1, TGridSortOrder::Ascending);
    Paint(*view);
    state.PauseTiming();
    // Back to unsorted while the clock is stopped, so the next pass has the sorting to do again.
    view->ClearSorting();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GroupBy50Values(benchmark::State& state) {
  TBenchSource source(Records);
  auto view = MakeView(source);
  view->show();
  view->SetGroupFootersVisible(true);
  view->Column(5)->GroupFooterKind = TGridSummaryKind::Sum;
  Paint(*view);
  for (auto _ : state) {
    view->BeginUpdate();
    view->GroupBy(2);
    view->ExpandAll();
    view->EndUpdate();
    Paint(*view);
    state.PauseTiming();
    // Read while still grouped, because Ungroup below changes the count.
    state.counters["groups"] = view->Controller().GroupCount();
    view->Ungroup(2);
    view->CollapseAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GroupBy50Values)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ApplyFilter(benchmark::State& state) {
  TBenchSource source(Records);
  auto view = MakeView(source);
  view->show();
  Paint(*view);
  for (auto _ : state) {
    view->BeginUpdate();
    // The first value is in lower case while the records hold "Category 7", so the rows counter
    // depends on how the filter treats case.
    view->AddFilterGroup(2, {{TGridFilterOperator::Equal, "category 7", {}, TGridDatePeriod::None, "Category 7"},
                             {TGridFilterOperator::Equal, "Category 9", {}, TGridDatePeriod::None, "Category 9"}});
    view->AddFilterCondition(0, TGridFilterOperator::Equal, false, "Undone");
    view->EndUpdate();
    Paint(*view);
    state.PauseTiming();
    state.counters["rows"] = view->RowCount();
    view->ClearFilter();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ApplyFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollToEnd(benchmark::State& state) {
  TBenchSource source(Records);
  auto view = MakeView(source);
  view->SetPreviewVisible(true);  // rows of different heights
  view->GroupBy(2);
  view->ExpandAll();
  view->show();
  Paint(*view);
  for (auto _ : state) {
    view->TreeView()->scrollToBottom();
    Paint(*view);
    state.PauseTiming();
    view->TreeView()->scrollToTop();
    // Painting at the top while paused keeps the way back out of the next pass's time.
    Paint(*view);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScrollToEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment. This has to come before
  // QApplication, which loads the platform plugin and also takes Qt's own options out of argv
  // before the benchmark library reads the rest.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
