// The keyboard's way through the main window: Tab visits the main areas in
// reading order (filter box, list, categories, filters, assignments, note,
// search results), Ctrl+L and Down in the filter box go to the task list,
// and every menu item shows an access key.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

#include "GridTreeView.h"
#include "GridView.h"
#include "TCategoryTreeView.h"
#include "TFiltersBar.h"
#include "TFrmMain.h"
#include "TMenuAccessKeys.h"
#include "TNoteEditor.h"

namespace {
// Down in the filter box moves on to the list.
class TDownToList : public QObject {
 public:
  TDownToList(QLineEdit* box, TFrmMain* window) : QObject(box), FWindow(window) { box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
        FWindow->FocusTaskList();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TFrmMain* FWindow;
};
}  // namespace

void TFrmMain::BuildKeyboardOrder() {
  std::vector<QWidget*> order;
  auto add = [&order](QWidget* w) {
    if (w) order.push_back(w);
  };
  add(FTaskFilterBox);
  add(FTaskView->TreeView());
  add(FResourceView->TreeView());
  add(FCategoryTree);
  if (FFiltersBar) {
    add(FFiltersBar->findChild<QComboBox*>("DoneFilter"));
    add(FFiltersBar->findChild<QComboBox*>("DueDateCondition"));
    add(FFiltersBar->findChild<QWidget*>("FilterDateBox"));
    add(FFiltersBar->findChild<QWidget*>("DueDateCalendar"));
  }
  if (FAssignmentView) add(FAssignmentView->TreeView());
  if (FNoteEditor) add(FNoteEditor->Editor());
  add(FSearchList);
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  auto* toList = new QAction(tr("Go to the task list"), this);
  toList->setObjectName("GoToTaskList");
  toList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  toList->setShortcutContext(Qt::WindowShortcut);
  connect(toList, &QAction::triggered, this, &TFrmMain::FocusTaskList);
  addAction(toList);
  if (FTaskFilterBox) {
    new TDownToList(FTaskFilterBox, this);
    FTaskFilterBox->setToolTip(tr("Down or Ctrl+L: go to the task list"));
  }
  qApp->installEventFilter(new TMenuAccessKeys(this));
}

void TFrmMain::FocusTaskList() {
  ActivateTaskView();
  QTreeView* list = FTaskView->TreeView();
  list->setFocus(Qt::ShortcutFocusReason);
  if (!list->currentIndex().isValid() && list->model() && list->model()->rowCount() > 0)
    list->setCurrentIndex(list->model()->index(0, 0));
}
