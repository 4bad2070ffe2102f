#pragma once
// "Find Task(s)": asks for a text in the "Find" dialog, looks for it in the
// names (and optionally the notes) of the tasks within a scope and lists the
// tasks found in the "Search result" panel; a double click or Enter on an
// entry opens its task in the task editor, Esc hides the panel.
#include <QDockWidget>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "TFindTaskParam.h"
#include "TMListeners.h"

class ITMTask;
class ITMTaskManager;
class ITaskEditController;
class QWidget;
class TTMTaskViewController;

class TTMSearchResultController : public QObject, public ITaskEventListener {
  Q_OBJECT
 public:
  static constexpr const char* NotFoundText = QT_TR_NOOP("Search task for '%1' not found");

  explicit TTMSearchResultController(QObject* parent = nullptr);
  ~TTMSearchResultController() override;

  void SetTaskManager(ITMTaskManager* manager);
  void SetTaskView(TTMTaskViewController* view) { FTaskView = view; }
  void SetTaskEditor(ITaskEditController* editor) { FTaskEditor = editor; }
  void SetPanel(QDockWidget* panel) { FPanel = panel; }
  // Fills the list from the results and handles its double click and keys.
  void SetResultList(QListWidget* list);
  QListWidget* ResultList() const { return FList; }
  const std::vector<ITMTask*>& Results() const { return FResults; }

  // The dialog; tests and the shell may replace it. Owner: the dialogs' parent.
  std::function<bool(TFindTaskParam&)> AskFindParams;
  QWidget* DialogOwner = nullptr;

  // The command: asks, searches, shows the results or says none was found.
  void Find();
  // The search itself: fills Results and the list; false when nothing matched.
  bool Search(const TFindTaskParam& param);
  // Whether a task matches: the text in its name, or in its plain note when
  // asked; letters compare without regard to case.
  static bool Matches(ITMTask& task, const QString& text, bool searchInNote);
  // Opens the task of the selected line in the task editor.
  void EditSelected();

  // ITaskEventListener
  void OnBeforeTaskDelete(ITMTask* task, int index) override;
  void OnTasksCleared() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();
  void ShowPanel();

  ITMTaskManager* FTaskManager = nullptr;
  TTMTaskViewController* FTaskView = nullptr;
  ITaskEditController* FTaskEditor = nullptr;
  QPointer<QDockWidget> FPanel;
  QPointer<QListWidget> FList;
  std::vector<ITMTask*> FResults;
};
