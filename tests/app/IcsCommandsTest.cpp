// "Export to iCalendar" and "Import from iCalendar" of the File menu, on a
// real database and the real main window.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "AppFixture.h"
#include "CommandSet.h"
#include "DatabaseFileStream.h"
#include "GridView.h"
#include "TFrmMain.h"
#include "TGuiPrompt.h"
#include "TaskListPresentation.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "Tdm.h"
#include "../views/UserActions.h"

namespace {
using TKind = TScriptedPrompt::TKind;

class IcsCommands : public AppFixture {
 protected:
  // Builds the database with a kernel of its own, one task per name in the first category, then
  // starts the application on it. The inner block ends before Start, so the file is closed again
  // by the time the application opens it.
  void Open(const std::vector<std::string>& names) {
    const QString path = Home("tasks.plnx");
    {
      auto file = TDatabaseFileStream::Open(path.toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
      TTMFacade kernel;
      kernel.SetStream(file.get());
      for (const std::string& name : names) {
        TTMTask* task = kernel.TaskManager().AddTask();
        task->SetName(name);
        task->SetCategory(kernel.CategoryManager().GetRootCategory()->GetChild(0));
      }
      kernel.Save();
      // Detaches the stream, so the kernel no longer refers to the file when both are destroyed at
      // the end of the block.
      kernel.SetStream(nullptr);
    }
    Start({path});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
  }
  // The command's entry in File > Import or File > Export.
  // Chooses an entry from the main window's menus with the mouse.
  bool Choose(QAction* entry) {
    // The menus are worked with the mouse, which needs a visible window.
    if (!FWindow->isVisible()) FWindow->show();
    return UserActions::ChooseFromMenuBar(FWindow->menuBar(), entry);
  }
  // Finds an entry by the exact title of its submenu and its exact caption. Returns null when
  // there is none, so callers assert the result before using it.
  QAction* MenuEntry(const QString& submenu, const QString& caption) {
    for (QMenu* menu : FWindow->menuBar()->findChildren<QMenu*>())
      if (menu->title() == submenu)
        for (QAction* a : menu->actions())
          if (a->text() == caption) return a;
    return nullptr;
  }
  // Reads the kernel and not the list view, so tasks hidden by a filter are included.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < FDm->Kernel().TaskManager().GetCount(); ++i)
      names.push_back(FDm->Kernel().TaskManager().GetItem(i)->GetName());
    return names;
  }
  // Opened without text mode, so the CRLF line ends reach the file unchanged. A failed open ends
  // only this helper and marks the test as failed, but the caller goes on.
  void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
};
}  // namespace

TEST_F(IcsCommands, ExportWritesTheTasksShownAndImportReportsWhatItLeftOut) {
  Open({"alpha", "beta"});
  QAction* exportEntry = MenuEntry("Export", "Export to iCalendar");
  QAction* importEntry = MenuEntry("Import", "Import from iCalendar");
  ASSERT_TRUE(exportEntry && importEntry);
  // Brings the enabled state of the commands up to date before it is checked.
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(exportEntry->isEnabled());

  // Only the tasks the filtered list shows are written.
  TGridView& view = *FWindow->TaskView();
  // Hides alpha and leaves beta as the only task shown. The filter stays on for the rest of the
  // test.
  view.AddFilterCondition(view.ColumnIndex(TaskListPresentation::ColName), TGridFilterOperator::Equal, QString("beta"));
  AnswerFile(Home("shown.ics"));
  ASSERT_TRUE(Choose(exportEntry));
  QFile file(Home("shown.ics"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
  EXPECT_TRUE(text.contains("SUMMARY:beta\r\n"));
  EXPECT_FALSE(text.contains("SUMMARY:alpha"));
  EXPECT_TRUE(FPrompt->Messages().empty());

  // A file whose layout is broken: the error names the line, nothing changes.
  WriteFile(Home("damaged.ics"),
            "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:gamma\r\nEND:VTODO\r\nBEGIN:VTODO\r\nDUE:tomorrow\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n");
  AnswerFile(Home("damaged.ics"));
  ASSERT_TRUE(Choose(importEntry));
  ASSERT_EQ(FPrompt->Texts(TKind::Error).size(), 1u);
  EXPECT_NE(FPrompt->Texts(TKind::Error)[0].find("Line 7:"), std::string::npos) << FPrompt->Texts(TKind::Error)[0];
  EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "beta"}));
  // The failed import must not leave the kernel in its updating state.
  EXPECT_TRUE(FDm->Kernel().IsNotUpdating());

  // The export read back updates beta; a new to-do is added without the
  // values that cannot be read, listed in the same message.
  FPrompt->ClearMessages();
  WriteFile(Home("new.ics"), "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:g\r\nSUMMARY:gamma\r\nDUE:tomorrow\r\n"
                             "PRIORITY:high\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
  AnswerFile(Home("new.ics"));
  ASSERT_TRUE(Choose(importEntry));
  // shown.ics holds beta alone, so this import updates one task, adds none and leaves alpha as it
  // is.
  AnswerFile(Home("shown.ics"));
  ASSERT_TRUE(Choose(importEntry));
  // Nothing is cleared between the two imports, so both messages are here in order. In new.ics the
  // DUE line is the fifth and the PRIORITY line the sixth, which gives the numbers in the
  // warnings.
  EXPECT_EQ(FPrompt->Texts(TKind::Information),
            (std::vector<std::string>{
                "Operation is successfully accomplished\n1 tasks added, 0 tasks updated, 0 entries skipped, 2 warnings.\n"
                "Line 5: \"DUE:tomorrow\" could not be read (Can't parse as DATE-TIME value in DUE property); it was left out.\n"
                "Line 6: \"PRIORITY:high\" holds no whole number; it was left out.",
                "Operation is successfully accomplished\n0 tasks added, 1 tasks updated, 0 entries skipped, 0 warnings."}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "beta", "gamma"}));
}

// A long list of warnings: the message box shows the counts and the first
// lines, and the whole list under "Show Details...".
TEST_F(IcsCommands, ManyWarningsShowTheirWholeListUnderDetails) {
  Open({"alpha"});
  QAction* importEntry = MenuEntry("Import", "Import from iCalendar");
  ASSERT_TRUE(importEntry);
  std::string text = "BEGIN:VCALENDAR\r\n";
  for (int i = 0; i < 20; ++i) text += "BEGIN:VTODO\r\nUID:s" + std::to_string(i) + "\r\nLAST-MOD:20190111T085501\r\nEND:VTODO\r\n";
  WriteFile(Home("many.ics"), text + "END:VCALENDAR\r\n");
  // The real prompt takes the place of the scripted one, so that an actual QMessageBox opens and
  // its texts can be read. It is declared before the scope object and therefore outlives it.
  TGuiPrompt gui;
  TScopedPrompt scoped(gui);
  QString shown, details;
  Answer([&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    // For another kind of dialog both strings stay empty, and the line count below fails.
    if (box) {
      shown = box->text();
      details = box->detailedText();
    }
    return static_cast<int>(QMessageBox::Ok);
  });
  AnswerFile(Home("many.ics"));
  ASSERT_TRUE(Choose(importEntry));
  const QStringList lines = shown.split('\n');
  // Two heading lines, 13 warnings and the closing line make 16; the 13 shown and the 7 announced
  // add up to the 20 warnings.
  ASSERT_EQ(lines.size(), 16) << shown.toStdString();
  EXPECT_EQ(lines[1], "20 tasks added, 0 tasks updated, 0 entries skipped, 20 warnings.");
  EXPECT_TRUE(lines[2].startsWith("Line 4: \"LAST-MOD:20190111T085501\" could not be read"));
  EXPECT_EQ(lines[15], "... and 7 more lines (Show Details...)");
  const QStringList all = details.split('\n');
  // The details repeat the two heading lines and then list all 20 warnings, so the last one has
  // index 21.
  ASSERT_EQ(all.size(), 22);
  EXPECT_TRUE(all[21].startsWith("Line 80: "));
}
