// The main window's "Tools" menu with the Options command.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "CommandSet.h"
#include "TFrmMain.h"
#include "Tdm.h"

void TFrmMain::BuildOptionsMenu() {
  // Before "Help", which stays the last menu.
  QAction* help = nullptr;
  for (QAction* a : menuBar()->actions())
    if (a->menu() && a->menu()->objectName() == "HelpMenu") help = a;
  auto* tools = new QMenu(tr("T&ools"), menuBar());
  tools->setObjectName("ToolsMenu");
  tools->addAction(FDm.Commands().ActionOptions);
  menuBar()->insertMenu(help, tools);
}
