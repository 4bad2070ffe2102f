// The resource commands of the command set: those of the "Resources" tab and
// those of the "Resource Assignment Bar", each running its controller's
// command (sending and publishing: the sending service on the controller's
// selected resources) while its rule holds and a database is open.
#include <QAction>
#include <QTabWidget>

#include "AppCore.h"
#include "CommandSet.h"
#include "TSendingService.h"
#include "TTMAssignmentListController.h"
#include "TTMResourceViewController.h"

void TCommandSet::BuildResourceCommands() {
  struct TCommand {
    QAction*& Action;
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    bool (TTMResourceViewController::*Rule)() const;
    bool (TTMAssignmentListController::*BarRule)() const;
    void (TTMResourceGridController::*Run)();
    // Or a sending of the selected resources' to-do lists.
    void (TSendingService::*Send)(const TTMResourceGridController&);
  };
  using V = TTMResourceViewController;
  using A = TTMAssignmentListController;
  using G = TTMResourceGridController;
  using S = TSendingService;
  const TCommand commands[] = {
      {ActionNewResource, "ActionNewResource", QT_TR_NOOP("New Resource"), "Ins", &V::CanCreate, nullptr, &G::NewResource, nullptr},
      {ActionEditResource, "ActionEditResource", QT_TR_NOOP("Edit Resource"), "F4", &V::CanEdit, nullptr, &G::EditResource, nullptr},
      {ActionDeleteResource, "ActionDeleteResource", QT_TR_NOOP("Delete Resource"), "Del", &V::CanDelete, nullptr,
       &G::DeleteResource, nullptr},
      {ActionSendToDoList, "ActionSendToDoList", QT_TR_NOOP("Send To Do List"), "Ctrl+T", &V::CanSend, nullptr, nullptr, &S::SendToDoLists},
      {ActionPutToDoListToFTP, "ActionPutToDoListToFTP", QT_TR_NOOP("Put To Do list to FTP"), "Ctrl+W", &V::CanSend, nullptr,
       nullptr, &S::PublishToDoLists},
      {ActionRANewResource, "ActionRANewResource", QT_TR_NOOP("New Resource"), "", nullptr, &A::CanCreate, &G::NewResource, nullptr},
      {ActionRAEditResource, "ActionRAEditResource", QT_TR_NOOP("Edit Resource"), "", nullptr, &A::CanEdit, &G::EditResource, nullptr},
      {ActionRADeleteResource, "ActionRADeleteResource", QT_TR_NOOP("Delete Resource"), "", nullptr, &A::CanDelete,
       &G::DeleteResource, nullptr},
      {ActionRASendToDoListByEMail, "ActionRASendToDoListByEMail", QT_TR_NOOP("Send To Do List"), "", nullptr, &A::CanSend,
       nullptr, &S::SendToDoLists},
      {ActionRAPutToDoListToFTP, "ActionRAPutToDoListToFTP", QT_TR_NOOP("Put To Do List To FTP"), "", nullptr, &A::CanSend,
       nullptr, &S::PublishToDoLists},
  };
  for (const TCommand& c : commands) {
    c.Action = NewAction(c.Name, tr(c.Caption), QString(), QKeySequence(QString::fromLatin1(c.Shortcut)));
    const TCommand command = c;
    // The controller the command works on, when the main window has it.
    auto target = [this, command]() -> G* {
      if (!Window()) return nullptr;
      return command.Rule ? static_cast<G*>(FParts.Resources) : static_cast<G*>(FParts.Assignments);
    };
    QAction* action = c.Action;
    connect(action, &QAction::triggered, this, [this, action, target, command] {
      UpdateAll();
      G* controller = target();
      if (!controller || !action->isEnabled()) return;
      if (command.Run) (controller->*command.Run)();
      else (FSending.get()->*command.Send)(*controller);
    });
    AddUpdate(action, [this, command](QAction* a) {
      bool on = FDm.IsDatabaseOpen() && Window();
      if (on && command.Rule) on = FParts.Resources && (FParts.Resources->*command.Rule)();
      if (on && command.BarRule) on = FParts.Assignments && (FParts.Assignments->*command.BarRule)();
      a->setEnabled(on);
    });
  }
  // Sending and publishing from the resource list are shown only with a database open.
  for (QAction* a : {ActionSendToDoList, ActionPutToDoListToFTP})
    AddUpdate(a, [this](QAction* action) { action->setVisible(FDm.IsDatabaseOpen()); });
}
