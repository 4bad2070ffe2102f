// Column layouts of the main window, used as a user does: header menus and
// header clicks change the task list's columns, the "Layouts" selector is
// worked with the keyboard, the grid tabs are clicked; what the database file
// holds is read back with plenvar-cli dump.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "AppFixture.h"
#include "ColumnLayouts.h"
#include "CommandSet.h"
#include "GridPanels.h"
#include "GridView.h"
#include "TFrmInputText.h"
#include "TFrmMain.h"
#include "TTMColumnLayoutController.h"
#include "TTMFacade.h"
#include "TaskListPresentation.h"
#include "Tdm.h"
#include "MenuPath.h"
#include "UserInput.h"
#include "TTMApplicationPropManager.h"
#include "../views/UserActions.h"

namespace {
using json = nlohmann::json;
using TKind = TScriptedPrompt::TKind;
// Compared character for character with the confirmation the prompt recorded, so a change of
// wording in the window must be repeated here.
const char* const kChangedQuestion = "The Columns Layout was changed, do you want to save it?";

class ColumnLayouts : public AppFixture {
 protected:
  QString Db() const { return Home(FDbName); }
  void Open(const QString& name = "tasks.plnx") {
    FDbName = name;
    MakeDatabase(Db(), "Work");
    Start({Db()});
    FWindow->resize(1000, 600);
    ShowWindow();
  }
  // On screen, without the tips its first show would bring.
  void ShowWindow() {
    const bool tips = FDm->Settings().GetShowTipsAtStartup();
    FDm->Settings().SetShowTipsAtStartup(false);
    FWindow->show();
    FDm->Settings().SetShowTipsAtStartup(tips);
  }
  TGridView& Tasks() { return *FWindow->TaskView(); }
  QComboBox& Selector() { return *FWindow->LayoutSelector(); }
  TSTColumnListList& Layouts() { return FDm->Kernel().ColumnLayouts(); }
  QStringList Names() {
    QStringList names;
    for (int i = 0; i < Selector().count(); ++i) names << Selector().itemText(i);
    return names;
  }
  int Column(const QString& name) { return Tasks().ColumnIndex(name); }
  bool Visible(const QString& name) { return Tasks().Column(Column(name))->Visible; }

  void ClickTab(int index) {
    QTabBar* bar = FWindow->GridTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    ASSERT_EQ(FWindow->GridTabs()->currentIndex(), index);
  }
  // Right-clicks a column header and clicks an item of its menu.
  void HeaderMenu(const QString& column, const QString& item) {
    bool clicked = false;
    UserInput::OnNextPopup([&](QMenu& menu) { clicked = UserInput::ClickItem(menu, item); });
    UserInput::RightClickHeader(Tasks(), Column(column));
    EXPECT_TRUE(clicked) << item.toStdString();
  }
  // Chooses a layout in the selector with the keyboard.
  void Choose(const QString& name) {
    const int target = Selector().findText(name);
    ASSERT_GE(target, 0) << name.toStdString();
    Selector().setFocus();
    QTest::keyClick(&Selector(), Qt::Key_Home);
    for (int i = 0; i < target; ++i) QTest::keyClick(&Selector(), Qt::Key_Down);
    ASSERT_EQ(Selector().currentText(), name);
  }
  // Runs a command from the main window's menus or tool bar, as the user does.
  void Trigger(QAction* action) {
    FDm->Commands().UpdateAll();
    if (!FWindow->isVisible()) ShowWindow();
    ASSERT_TRUE(UserActions::RunCommand(FWindow.get(), action)) << action->text().toStdString();
  }
  // "Save Current Column Layout...": the name dialog is answered with `name`.
  QString SaveAs(const QString& name) {
    QString proposal;
    Answer([name, &proposal](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmInputText&>(d);
      proposal = dialog.Edit()->text();
      EXPECT_EQ(dialog.windowTitle(), proposal);
      dialog.Edit()->selectAll();
      QTest::keyClick(dialog.Edit(), Qt::Key_Backspace);
      EXPECT_FALSE(dialog.OkButton()->isEnabled());
      QTest::keyClicks(dialog.Edit(), name);
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
    Trigger(FDm->Commands().ActionSaveColumnLayoutAs);
    return proposal;
  }
  // plenvar-cli dump of the database file: its column layouts.
  json DumpLayouts() {
    const std::string command = "PLENVAR_HOME='" + Home("cli").toStdString() + "' " PLENVAR_CLI_PATH " dump '" +
                                Db().toStdString() + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
      pclose(pipe);
    }
    const json dump = json::parse(out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << out;
    return dump.is_discarded() ? json() : dump["column_layouts"];
  }
  static json Layout(const json& layouts, const std::string& name) {
    for (const json& l : layouts["layouts"])
      if (l["name"] == name) return l;
    return json();
  }
  // The column as the kernel's layout holds it.
  TSTColumn* Stored(const std::string& layout, const QString& column) {
    TSTColumnList* l = Layouts().FindByName(layout);
    for (int i = 0; l && i < l->Count(); ++i)
      if (l->GetColumn(i)->GetName() == column.toStdString()) return l->GetColumn(i);
    ADD_FAILURE() << layout << " has no " << column.toStdString();
    static TSTColumn none;
    return &none;
  }
  QString FDbName;
  static json StoredColumn(const json& layout, const QString& column) {
    for (const json& c : layout["columns"])
      if (c["name"] == column.toStdString()) return c;
    return json();
  }
};
}  // namespace

TEST_F(ColumnLayouts, DefaultLayoutsAreMadeForEachGridAndTravelInTheFile) {
  Open();
  EXPECT_EQ(Names(), QStringList{"Default Task View Layout"});
  EXPECT_EQ(Selector().currentText(), "Default Task View Layout");
  // The selector lists the layouts of the grid on the current tab, so the same call to Names() now
  // gives a different list.
  ClickTab(1);
  EXPECT_EQ(Names(), QStringList{"Default Resource View Layout"});
  EXPECT_TRUE(FPrompt->Texts(TKind::Confirmation).empty()) << "nothing changed: no question";
  ClickTab(0);
  Stop();
  const json layouts = DumpLayouts();
  EXPECT_EQ(layouts["current"]["task_grid"], "Default Task View Layout");
  EXPECT_EQ(layouts["current"]["resource_grid"], "Default Resource View Layout");
  const json tasks = Layout(layouts, "Default Task View Layout");
  EXPECT_EQ(tasks["view_kind"], 0);
  // The built-in task list: grouped by the hidden category column.
  EXPECT_EQ(StoredColumn(tasks, TaskListPresentation::ColCategory)["group_index"], 0);
  EXPECT_EQ(StoredColumn(tasks, TaskListPresentation::ColCategory)["visible"], false);
  EXPECT_EQ(Layout(layouts, "Default Resource View Layout")["view_kind"], 1);
}

TEST_F(ColumnLayouts, SavedLayoutsAreAppliedChosenAgainAndDeleted) {
  Open();
  const QString priority = TaskListPresentation::ColPriority;
  // Taken before any header click, to compare with the sorting that comes back when the default
  // layout is chosen again.
  const auto builtInSorting = Tasks().SortingList();
  HeaderMenu(priority, "Remove This Column");
  ASSERT_FALSE(Visible(priority));
  EXPECT_TRUE(FWindow->LayoutController().Changed());
  // Sorted by name, then by due date: sort priority travels with the layout.
  UserInput::ClickHeader(Tasks(), Column(TaskListPresentation::ColName));
  // Shift adds the due date as a further sort key instead of replacing the name, hence the check
  // for at least two entries.
  UserInput::ClickHeader(Tasks(), Column(TaskListPresentation::ColDueDateTime), Qt::ShiftModifier);
  const auto sorting = Tasks().SortingList();
  ASSERT_GE(sorting.size(), 2u);

  EXPECT_EQ(SaveAs("Lean"), "Default Task View Layout") << "the current layout's name is proposed";
  EXPECT_EQ(Names(), (QStringList{"Default Task View Layout", "Lean"}));
  EXPECT_EQ(Selector().currentText(), "Lean");
  EXPECT_FALSE(FWindow->LayoutController().Changed());

  // Saving under a new name left the default layout as it was, so the removed column returns here.
  Choose("Default Task View Layout");
  EXPECT_TRUE(Visible(priority));
  EXPECT_EQ(Tasks().SortingList(), builtInSorting);
  EXPECT_EQ(Tasks().Column(Column(TaskListPresentation::ColCategory))->GroupIndex, 0);
  Choose("Lean");
  EXPECT_FALSE(Visible(priority));
  EXPECT_EQ(Tasks().SortingList(), sorting);
  EXPECT_EQ(Tasks().Column(Column(TaskListPresentation::ColCategory))->GroupIndex, 0);

  EXPECT_FALSE(Stored("Lean", priority)->GetVisible());

  // Delete asks first; No keeps it.
  FPrompt->Answer(false);
  Trigger(FDm->Commands().ActionDeleteCurrentLayout);
  // The prompt keeps all texts since the start, so this exact match also shows that switching
  // between the two layouts above asked nothing.
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation),
            std::vector<std::string>{"Are you sure you want to delete this layout?\r'Lean'"});
  EXPECT_EQ(Names().size(), 2);
  FPrompt->Answer(true);
  Trigger(FDm->Commands().ActionDeleteCurrentLayout);
  EXPECT_EQ(Names(), QStringList{"Default Task View Layout"});
  EXPECT_TRUE(Visible(priority)) << "the remaining layout is applied";
  // The last layout of a grid cannot be deleted.
  FDm->Commands().UpdateAll();
  EXPECT_FALSE(FDm->Commands().ActionDeleteCurrentLayout->isEnabled());
  EXPECT_TRUE(FDm->Commands().ActionSaveColumnLayoutAs->isEnabled());
  // Saved while the priority column is visible again, so the file must show it as true, unlike the
  // deleted layout, which had it hidden.
  SaveAs("Lean again");
  Stop();
  // In the file with the database, current layout included.
  const json layouts = DumpLayouts();
  EXPECT_TRUE(Layout(layouts, "Lean").is_null());
  EXPECT_EQ(layouts["current"]["task_grid"], "Lean again");
  EXPECT_EQ(StoredColumn(Layout(layouts, "Lean again"), priority)["visible"], true);
}

TEST_F(ColumnLayouts, NamesAreCheckedWithoutLetterCase) {
  Open();
  ClickTab(1);
  ClickTab(0);
  // A name of the resource grid's layouts is refused on the task grid.
  SaveAs("default RESOURCE view layout");
  EXPECT_EQ(FPrompt->Texts(TKind::Error),
            std::vector<std::string>{"Layout with name 'default RESOURCE view layout' already exists on another View."});
  EXPECT_EQ(Names(), QStringList{"Default Task View Layout"});
  // A name of this grid asks to replace; No keeps the stored layout.
  HeaderMenu(TaskListPresentation::ColPriority, "Remove This Column");
  FPrompt->Answer(false);
  SaveAs("DEFAULT task view layout");
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation),
            std::vector<std::string>{
                "The Layout with name 'DEFAULT task view layout' already exists.\rDo you want to replace it?"});
  EXPECT_EQ(Names(), QStringList{"Default Task View Layout *"});  // still changed, not stored
  EXPECT_TRUE(Stored("Default Task View Layout", TaskListPresentation::ColPriority)->GetVisible());
  FPrompt->Answer(true);
  SaveAs("default task view layout");
  EXPECT_EQ(Names(), QStringList{"Default Task View Layout"});
  Choose("Default Task View Layout");
  EXPECT_FALSE(Visible(TaskListPresentation::ColPriority)) << "replaced by the grid's state";
}

TEST_F(ColumnLayouts, AChangedLayoutIsSavedOnATabSwitchOnlyWhenTheUserAgrees) {
  const QString priority = TaskListPresentation::ColPriority;
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    // Recorded messages pile up, and the second pass would otherwise count the question of the
    // first. Each pass also has its own database file, so no layout saved by the first reaches the
    // second.
    FPrompt->ClearMessages();
    // A fresh start: the columns the last run kept between runs are forgotten.
    QFile::remove(QString::fromStdString(FPaths.PropertiesStoreFileName().string()));
    Open(yes ? "yes.plnx" : "no.plnx");
    HeaderMenu(priority, "Remove This Column");
    ASSERT_TRUE(Stored("Default Task View Layout", priority)->GetVisible()) << "nothing stored before the switch";
    FPrompt->Answer(yes);
    ClickTab(1);
    EXPECT_EQ(FPrompt->Texts(TKind::Confirmation), std::vector<std::string>{kChangedQuestion});
    // The mark is cleared after either answer, so going back and closing don't raise the question
    // again.
    EXPECT_FALSE(FWindow->LayoutController().Changed());
    // Yes stores the hidden column, so visible is false; No leaves the stored layout with visible
    // true. The dump after Stop expects the same, so closing must not store a change the user
    // refused.
    EXPECT_EQ(Stored("Default Task View Layout", priority)->GetVisible(), !yes);
    ClickTab(0);
    EXPECT_EQ(FPrompt->Texts(TKind::Confirmation).size(), 1u) << "the resource grid was not changed";
    Stop();
    EXPECT_EQ(StoredColumn(Layout(DumpLayouts(), "Default Task View Layout"), priority)["visible"], !yes);
  }
}

TEST_F(ColumnLayouts, SavingTheDatabaseStoresAChangedLayoutWithoutAsking) {
  Open();
  const QString priority = TaskListPresentation::ColPriority;
  HeaderMenu(priority, "Remove This Column");
  Trigger(FDm->Commands().ActionSaveDatabase);
  EXPECT_TRUE(FPrompt->Texts(TKind::Confirmation).empty());
  EXPECT_FALSE(Stored("Default Task View Layout", priority)->GetVisible());
  EXPECT_FALSE(FWindow->LayoutController().Changed());
  // Closing the window stores a later change too.
  UserInput::ClickHeader(Tasks(), Column(TaskListPresentation::ColName));
  // The header click came after the save, so closing the window has to write it.
  Stop();
  const json stored = Layout(DumpLayouts(), "Default Task View Layout");
  EXPECT_EQ(StoredColumn(stored, priority)["visible"], false);
  EXPECT_FALSE(stored["sorting"].empty());
  EXPECT_TRUE(FPrompt->Texts(TKind::Confirmation).empty());
}

TEST_F(ColumnLayouts, HeaderAndFooterMenuItemsMarkTheLayoutChanged) {
  Open();
  TTMColumnLayoutController& layouts = FWindow->LayoutController();
  const int name = Column(TaskListPresentation::ColName);
  // The footer's menu, on the name column's footer cell.
  layouts.SetChanged(false);
  bool clicked = false;
  UserInput::OnNextPopup([&](QMenu& menu) { clicked = UserInput::ClickItem(menu, "Count"); });
  QWidget* footer = Tasks().FooterBar();
  ASSERT_TRUE(footer->isVisible());
  // Footer cells lie under their columns, so the header section gives x, and half the footer's
  // height gives y.
  const QPoint pos(UserInput::SectionPoint(Tasks(), name).x(), footer->height() / 2);
  // The simulated right click brings no context menu request with it, so one is sent by hand, with
  // the position in both widget and screen coordinates.
  QTest::mouseClick(footer, Qt::RightButton, Qt::NoModifier, pos);
  QContextMenuEvent request(QContextMenuEvent::Mouse, pos, footer->mapToGlobal(pos));
  QApplication::sendEvent(footer, &request);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(layouts.Changed()) << "footer menu";
  // Items of the header's menu, the field chooser too.
  for (const char* item : {"Sort Descending", "Group By Box", "Group Footers", "Field Chooser", "Best Fit"}) {
    // Reset before each item, so that a mark left by the previous one can't make this one pass.
    layouts.SetChanged(false);
    HeaderMenu(TaskListPresentation::ColName, item);
    EXPECT_TRUE(layouts.Changed()) << item;
  }
}

TEST_F(ColumnLayouts, EachDatabaseBringsItsOwnLayouts) {
  const QString priority = TaskListPresentation::ColPriority;
  const QString first = Home("first.plnx");
  MakeDatabase(first, "Home");
  Open();  // tasks.plnx
  // A list without layouts takes the grid as it stands as its default.
  AnswerFile(first);
  // The open command asks for a file, so the answer is queued just before it.
  Trigger(FDm->Commands().ActionOpenDatabase);
  ASSERT_EQ(FDm->DatabaseFile(), first);
  EXPECT_EQ(Names(), QStringList{"Default Task View Layout"});
  HeaderMenu(priority, "Remove This Column");
  // Saving makes this layout current and clears the changed mark, so opening the other list next
  // raises no question, as the last check confirms.
  SaveAs("Lean");
  // Back to the other list: its own default layout is applied.
  AnswerFile(Db());
  Trigger(FDm->Commands().ActionOpenDatabase);
  EXPECT_EQ(Names(), QStringList{"Default Task View Layout"});
  EXPECT_TRUE(Visible(priority));
  // And again: the current layout stored with the first list comes back.
  AnswerFile(first);
  Trigger(FDm->Commands().ActionOpenDatabase);
  EXPECT_EQ(Names(), (QStringList{"Default Task View Layout", "Lean"}));
  EXPECT_EQ(Selector().currentText(), "Lean");
  EXPECT_FALSE(Visible(priority));
  EXPECT_TRUE(FPrompt->Texts(TKind::Confirmation).empty());
}

TEST_F(ColumnLayouts, ADefaultNameHeldByTheOtherGridIsReportedOnce) {
  Open();
  // The task grid's layout takes the name the resource grid's default would have.
  SaveAs("Default Resource View Layout");
  ASSERT_TRUE(FPrompt->Texts(TKind::Error).empty());
  ClickTab(1);
  EXPECT_EQ(FPrompt->Texts(TKind::Error),
            std::vector<std::string>{"Layout with name 'Default Resource View Layout' already exists on another View."});
  EXPECT_TRUE(Names().isEmpty());
  ClickTab(0);
  ClickTab(1);
  EXPECT_EQ(FPrompt->Texts(TKind::Error).size(), 1u);
}

namespace {
// Trying out columns marks the layout in the chooser; the save that stores
// the change without asking keeps the mark, so the user sees what the named
// layout now holds; choosing a layout takes the mark away.
TEST_F(ColumnLayouts, AChangedLayoutIsMarkedInTheChooserUntilChosenAgain) {
  Open();
  const QString name = "Default Task View Layout";
  const QString marked = name + TTMColumnLayoutController::ModifiedMark;
  EXPECT_EQ(Selector().currentText(), name);
  UserInput::ClickHeader(Tasks(), Column(TaskListPresentation::ColName));
  EXPECT_EQ(Selector().currentText(), marked);
  Trigger(FDm->Commands().ActionSaveDatabase);
  EXPECT_EQ(Selector().currentText(), marked);
  EXPECT_EQ(Names(), QStringList{marked});
  ASSERT_TRUE(MenuPath::Choose(*FWindow, {"View", "Column Layouts", marked}));
  EXPECT_EQ(Selector().currentText(), name);
  // Answering the question on a tab switch takes it away as well.
  UserInput::ClickHeader(Tasks(), Column(TaskListPresentation::ColName));
  EXPECT_EQ(Selector().currentText(), marked);
  FPrompt->Answer(false);
  ClickTab(1);
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation), std::vector<std::string>{kChangedQuestion});
  ClickTab(0);
  EXPECT_FALSE(FWindow->LayoutController().Changed());
  EXPECT_EQ(Selector().currentText(), name);
}
}  // namespace
