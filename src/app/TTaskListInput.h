#pragma once
// The task list's clicks and keys beyond the grid's own: a left click on the
// Done cell toggles the task and saves, one on the Hyperlink cell opens the
// link, a click on the empty area clears the selection and the focus, Space
// toggles the focused task, and Del deletes the selected tasks wherever the
// focus is in the window, except where Del has a use of its own: the note
// editor and other text boxes (text), the resource list (Delete Resource).
#include <QObject>
#include <functional>

class QWidget;
class TGridView;
class TTMTaskViewController;
class Tdm;

class TTaskListInput : public QObject {
  Q_OBJECT
 public:
  // noteEditor: the note panel's editor once it exists.
  TTaskListInput(QWidget& window, TGridView& tasks, TGridView& resources, TTMTaskViewController& controller, Tdm& dm,
                 std::function<QWidget*()> noteEditor);
  ~TTaskListInput() override;
  // Stops watching the application's keys (the window is going).
  void Detach();

  // Whether Del with the focus on this control deletes the selected tasks.
  bool DelDeletesTasksAt(QWidget* focus) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CellClicked(int row, int column, Qt::MouseButton button);
  void OpenHyperlink();

  QWidget& FWindow;
  TGridView& FTaskView;
  TGridView& FResourceView;
  TTMTaskViewController& FTaskController;
  Tdm& FDm;
  std::function<QWidget*()> FNoteEditor;
};
