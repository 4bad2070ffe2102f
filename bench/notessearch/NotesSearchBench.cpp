// Notes and search over a 100 000-task database whose tasks all have notes:
// Find Task(s) over every task and note, one keystroke of the filter box
// (time until the task list is re-read), and the note panel showing and
// taking a keystroke in a 5 MB note.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <string>

#include "DatabaseFileStream.h"
#include "GridView.h"
#include "GuiBench.h"
#include "TFindTaskParam.h"
#include "TNoteEditor.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMSearchResultController.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "TTMTaskNoteController.h"
#include "TTMTaskViewController.h"

namespace {
constexpr int kTasks = 100000;
QTemporaryDir* gDir = nullptr;

QString DatabasePath() { return gDir->filePath("notes.plnx"); }

void MakeDatabase() {
  GuiBench::WriteLargeDatabase(DatabasePath(), kTasks, [](TTMTask& task, int i) {
    // Three lines of note; one task in a hundred mentions the café.
    const std::string special = i % 100 == 0 ? " ask at the Café Zürich" : "";
    const std::vector<std::string> note = {"Call the supplier about order " + std::to_string(i * 7),
                                           "Check the invoice and the delivery date" + special,
                                           "Remember the meeting notes from last week"};
    task.SetNote(note);
    task.SetRichNote(note);
    if (i % 7 == 0) task.SetCompleted(true);
  });
}

void BM_FindOverAllTasksAndNotes(benchmark::State& state) {
  GuiBench::TWindow w;
  w.Open(*gDir, DatabasePath(), QSize(1200, 800));
  TTMSearchResultController search;
  search.SetTaskManager(w.Dm->Kernel().GetTaskManager());
  search.SetTaskView(&w.Window->TaskController());
  TFindTaskParam param;
  param.Text = "café zürich";
  param.Scope = uint8_t(state.range(0));
  param.SearchInNote = true;
  for (auto _ : state) benchmark::DoNotOptimize(search.Search(param));
  state.counters["found"] = double(search.Results().size());
  search.SetTaskManager(nullptr);
  w.Close();
}
BENCHMARK(BM_FindOverAllTasksAndNotes)->Arg(TFindTaskParam::AllTasks)->Arg(TFindTaskParam::ShownTasks)
    ->Unit(benchmark::kMillisecond)->Iterations(5);

// One character typed into the filter box until the list is re-read; the
// first one folds every task's text, the later ones reuse it.
void BM_FilterBoxKeystroke(benchmark::State& state) {
  GuiBench::TWindow w;
  w.Open(*gDir, DatabasePath(), QSize(1200, 800));
  QLineEdit* box = w.Window->TaskFilterBox();
  const bool warm = state.range(0) != 0;
  if (warm) {
    box->setText("x");
    box->clear();
  }
  const QString typed = "cafe";
  int i = 0;
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      w.Close();
      w.Open(*gDir, DatabasePath(), QSize(1200, 800));
      box = w.Window->TaskFilterBox();
      state.ResumeTiming();
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, typed.mid(i % 4, 1));
    QApplication::sendEvent(box, &press);
    ++i;
    if (warm && i % 4 == 0) {
      state.PauseTiming();
      box->clear();
      state.ResumeTiming();
    }
  }
  state.counters["rows"] = w.Window->TaskView()->RowCount();
  w.Close();
}
BENCHMARK(BM_FilterBoxKeystroke)->Arg(0)->Arg(1)->ArgNames({"warm"})->Unit(benchmark::kMillisecond)->Iterations(8);

// A 5 MB note: showing it in the panel, and one key typed into it.
void BM_FiveMegabyteNote(benchmark::State& state) {
  GuiBench::TWindow w;
  w.Open(*gDir, DatabasePath(), QSize(1200, 800));
  ITMTask* big = w.Dm->Kernel().GetTaskManager()->GetItem(1);
  std::vector<std::string> note;
  for (size_t size = 0; size < 5u << 20;) {
    note.push_back("A long line of a very long note, line " + std::to_string(note.size()) +
                   " with some more words to make it wide enough");
    size += note.back().size() + 2;
  }
  big->SetNote(note);
  big->SetRichNote(note);
  TTMTaskNoteController& notes = w.Window->NoteController();
  QTextEdit* editor = w.Window->NoteEditor()->Editor();
  const bool typing = state.range(0) != 0;
  notes.SetTask(w.Dm->Kernel().GetTaskManager()->GetItem(0));
  if (typing) notes.SetTask(big);
  for (auto _ : state) {
    if (typing) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
      QApplication::sendEvent(editor, &press);
    } else {
      notes.SetTask(big);
      state.PauseTiming();
      notes.SetTask(w.Dm->Kernel().GetTaskManager()->GetItem(0));
      state.ResumeTiming();
    }
  }
  state.counters["chars"] = double(editor->document()->characterCount());
  w.Close();
}
BENCHMARK(BM_FiveMegabyteNote)->Arg(0)->Arg(1)->ArgNames({"typing"})->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  gDir = &dir;
  return GuiBench::Main(argc, argv, dir, MakeDatabase);
}
