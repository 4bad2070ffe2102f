/*
 * Searches the task manager's tasks for a text and keeps the hits in step with a list widget. Find
 * asks for the parameters, Search collects the matches in FResults, and FillList rebuilds the
 * widget in the same order, so row n of the list stands for FResults[n]. Opening a hit and
 * removing a deleted task both depend on that pairing. FResults holds plain task pointers, which
 * is why the class listens to the task manager and drops entries as their tasks go.
 */
#include "TTMSearchResultController.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>

#include "GridView.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TFrmFind.h"
#include "TTMTaskViewController.h"
#include "TaskFocusListener.h"
#include "UserPrompt.h"

namespace {
constexpr int IdentifierRole = Qt::UserRole + 1;

bool Contains(const std::string& haystack, const QString& needle) {
  return QString::fromStdString(haystack).contains(needle, Qt::CaseInsensitive);
}
}  // namespace

TTMSearchResultController::TTMSearchResultController(QObject* parent) : QObject(parent) {
  // DialogOwner is read when the dialog is asked for, so an owner set after construction still
  // counts.
  AskFindParams = [this](TFindTaskParam& param) { return TFrmFind::AskFindParams(param, DialogOwner); };
}

TTMSearchResultController::~TTMSearchResultController() {
  if (FTaskManager) FTaskManager->RemoveListener(this);
}

void TTMSearchResultController::SetTaskManager(ITMTaskManager* manager) {
  if (FTaskManager) FTaskManager->RemoveListener(this);
  FTaskManager = manager;
  if (manager) manager->AddListener(this);
}

void TTMSearchResultController::SetResultList(QListWidget* list) {
  if (FList) {
    FList->removeEventFilter(this);
    disconnect(FList, nullptr, this, nullptr);
  }
  FList = list;
  if (!list) return;
  // Shows the hits of a search that ran before the list was set.
  FillList();
  list->installEventFilter(this);
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { EditSelected(); });
}

bool TTMSearchResultController::Matches(ITMTask& task, const QString& text, bool searchInNote) {
  if (Contains(task.GetName(), text)) return true;
  if (!searchInNote) return false;
  const auto& note = task.GetNoteLines();
  // Lines are tested one at a time, so a text that runs across a line break is not found.
  return std::any_of(note.begin(), note.end(), [&](const std::string& line) { return Contains(line, text); });
}

bool TTMSearchResultController::Search(const TFindTaskParam& param) {
  // Cleared before the checks, so an empty text or a missing manager gives an empty list and
  // false.
  FResults.clear();
  const QString text = QString::fromStdString(param.Text);
  TGridView* grid = FTaskView ? FTaskView->TaskGridView() : nullptr;
  if (FTaskManager && !text.isEmpty()) {
    for (int i = 0; i < FTaskManager->GetCount(); ++i) {
      ITMTask* task = FTaskManager->GetItem(i);
      bool inScope = true;
      switch (param.Scope) {
        case TFindTaskParam::DoneTasks: inScope = task->GetCompleted(); break;
        case TFindTaskParam::UndoneTasks: inScope = !task->GetCompleted(); break;
        // Without a grid the task view is asked by task; without a task view no task is in this
        // scope.
        case TFindTaskParam::ShownTasks:
          // The task list's records are the task indexes: no lookup by identifier.
          inScope = grid ? grid->Controller().RecordPassesFilter(i) : FTaskView && FTaskView->IsTaskShown(task);
          break;
        default: break;
      }
      if (inScope && Matches(*task, text, param.SearchInNote)) FResults.push_back(task);
    }
  }
  FillList();
  return !FResults.empty();
}

void TTMSearchResultController::Find() {
  if (!FTaskView || !FTaskManager) return;
  TFindTaskParam param;
  if (ITMTask* focused = FTaskView->FocusedTask()) param.Text = focused->GetName();
  if (!AskFindParams || !AskFindParams(param)) return;
  if (Search(param)) {
    ShowPanel();
  } else {
    // Search has already emptied the list at this point; the panel is neither shown nor hidden.
    Prompt::Information(tr(NotFoundText).arg(QString::fromStdString(param.Text)).toStdString());
  }
}

void TTMSearchResultController::FillList() {
  if (!FList) return;
  FList->clear();
  for (ITMTask* task : FResults) {
    // Passing the list as parent appends the item and gives the list its ownership.
    auto* item = new QListWidgetItem(QString::fromStdString(task->GetName()), FList);
    item->setData(IdentifierRole, QString::fromStdString(task->GetIdentifier()));
  }
  // A current first row lets Enter open the first hit straight away.
  if (FList->count() > 0) FList->setCurrentRow(0);
}

void TTMSearchResultController::ShowPanel() {
  if (!FPanel) return;
  FPanel->show();
  FPanel->raise();
  FPanel->activateWindow();
  FPanel->setFocus();
  // The list takes the focus last, so that Enter and Esc reach its event filter.
  if (FList) FList->setFocus();
}

void TTMSearchResultController::EditSelected() {
  if (!FList || !FTaskEditor) return;
  const int row = FList->currentRow();
  // A row that is current but deselected opens nothing.
  if (row < 0 || row >= int(FResults.size()) || !FList->currentItem() || !FList->currentItem()->isSelected()) return;
  FTaskEditor->EditTask(FResults[size_t(row)]);
}

bool TTMSearchResultController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FList && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool esc = key->key() == Qt::Key_Escape;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (esc || enter) {
      event->accept();
      // Accepting the override keeps a window shortcut from taking the key; Qt then sends it as a
      // KeyPress, which does the work below.
      if (event->type() == QEvent::ShortcutOverride) return true;
      if (esc && FPanel) FPanel->hide();
      if (enter) EditSelected();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TTMSearchResultController::OnBeforeTaskDelete(ITMTask* task, int) {
  const auto it = std::find(FResults.begin(), FResults.end(), task);
  if (it == FResults.end()) return;
  const int row = int(it - FResults.begin());
  FResults.erase(it);
  // takeItem hands ownership back, hence the delete. With hits A, B and C, deleting B removes row
  // 1 from both sides, and C becomes row 1 in both.
  if (FList && row < FList->count()) delete FList->takeItem(row);
}

void TTMSearchResultController::OnTasksCleared() {
  FResults.clear();
  FillList();
}
