// The category tree of the main window on real widgets over real database
// files: counts, filtering the task list, the category dialog, deleting with
// its questions, moving and sorting, drags of tasks and categories, and what
// survives a refresh, a save and a reload.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include "AppFixture.h"
#include "CommandSet.h"
#include "DatabaseFileStream.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ITMFilter.h"
#include "TCategoryTreeView.h"
#include "TFrmCategory.h"
#include "TFrmMain.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMCategoryTreeController.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"
#include "UserInput.h"
#include "TTMApplicationPropManager.h"
#include "../views/UserActions.h"

namespace {
using TKind = TScriptedPrompt::TKind;
using TNames = std::vector<std::string>;

struct TCategoryRow {
  std::string Name;
  int Parent = -1;  // index in the list, -1: top level
};
struct TTaskRow {
  std::string Name;
  int Category = 0;  // index in the category list
  bool Done = false;
};

// Work (Office, Travel (Flights)), Home, Garden; tasks spread over them.
const std::vector<TCategoryRow> kTree = {
    {"Work"}, {"Office", 0}, {"Travel", 0}, {"Flights", 2}, {"Home"}, {"Garden"}};
const std::vector<TTaskRow> kTasks = {
    {"report", 0}, {"desk", 1}, {"printer", 1, true}, {"visa", 2}, {"booking", 3, true},
    {"dishes", 4}, {"laundry", 4}, {"rent", 4, true}};

class CategoryTree : public AppFixture {
 protected:
  void Open(const std::vector<TCategoryRow>& categories = kTree, const std::vector<TTaskRow>& tasks = kTasks) {
    const QString path = Home("tasks.plnx");
    {
      auto file = TDatabaseFileStream::Open(path.toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
      TTMFacade kernel;
      kernel.SetStream(file.get());
      TTMCategory* root = kernel.CategoryManager().GetRootCategory();
      std::vector<ITMCategory*> made;
      for (size_t i = 0; i < categories.size(); ++i) {
        ITMCategory* parent = categories[i].Parent < 0 ? root : made.at(static_cast<size_t>(categories[i].Parent));
        ITMCategory* c = i == 0 ? root->GetChild(0) : parent->AddChild();
        c->SetName(categories[i].Name);
        made.push_back(c);
      }
      for (const TTaskRow& wanted : tasks) {
        TTMTask* task = kernel.TaskManager().AddTask();
        task->SetName(wanted.Name);
        task->SetCategory(made.at(static_cast<size_t>(wanted.Category)));
        if (wanted.Done) task->SetCompleted(true);
      }
      kernel.Save();
      kernel.SetStream(nullptr);
    }
    Start({path});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
    Show();
  }
  void Show() {
    FWindow->resize(1280, 800);
    FWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    Tree().expandAll();
  }
  TCategoryTreeView& Tree() { return *FWindow->CategoryTree(); }
  TTMCategoryTreeController& Ctl() { return FWindow->CategoryController(); }
  TCommandSet& Commands() { return FDm->Commands(); }
  TTMTaskManager& Tasks() { return FDm->Kernel().TaskManager(); }
  TTMCategoryManager& Categories() { return FDm->Kernel().CategoryManager(); }
  ITMFilter& Filter() { return *FDm->Kernel().GetFilter(); }
  TGridView& TaskView() { return *FWindow->TaskView(); }

  QTreeWidgetItem* Node(const std::string& name) {
    for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
      if ((*it)->text(0).toStdString() == name) return *it;
    ADD_FAILURE() << "no node " << name;
    return nullptr;
  }
  ITMCategory* Category(const std::string& name) {
    for (int i = 0; i < Categories().GetCount(); ++i)
      if (Categories().GetItem(i)->GetName() == name && !Categories().GetItem(i)->IsRoot()) return Categories().GetItem(i);
    return nullptr;
  }
  QPoint At(const std::string& name) {
    QTreeWidgetItem* node = Node(name);
    Tree().scrollToItem(node);
    return Tree().visualItemRect(node).center();
  }
  void Click(const std::string& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, modifiers, At(name));
  }
  QByteArray FileBytes() {
    QFile file(Home("tasks.plnx"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // What the system sends for a double-click: a click, then the double-click.
  void DoubleClick(const std::string& name) {
    Click(name);
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, At(name));
  }
  // "UnDone/Total" as the row shows them.
  std::string Counts(const std::string& name) {
    QTreeWidgetItem* node = Node(name);
    return (node->text(TCategoryTreeView::ColUndone) + "/" + node->text(TCategoryTreeView::ColTotal)).toStdString();
  }
  // The tree as "name(child,child)" in display order.
  std::string Shape(QTreeWidgetItem* node = nullptr) {
    if (!node) node = Tree().invisibleRootItem();
    std::string out;
    for (int i = 0; i < node->childCount(); ++i) {
      if (i) out += ",";
      out += node->child(i)->text(0).toStdString();
      if (node->child(i)->childCount()) out += "(" + Shape(node->child(i)) + ")";
    }
    return out;
  }
  // The model's tree in the same form.
  std::string ModelShape(ITMCategory* c = nullptr) {
    if (!c) c = Categories().GetRoot();
    std::string out;
    for (int i = 0; i < c->GetChildCount(); ++i) {
      if (i) out += ",";
      out += c->GetChild(i)->GetName();
      if (c->GetChild(i)->GetChildCount()) out += "(" + ModelShape(c->GetChild(i)) + ")";
    }
    return out;
  }
  // Names of the tasks the task list shows, sorted.
  TNames Shown() {
    TNames names;
    for (int record : TaskView().Controller().SortedRecords()) names.push_back(Tasks().GetItem(record)->GetName());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Runs a command from the main window's menus, as the user does.
  void Trigger(QAction* action) {
    Commands().UpdateAll();
    if (!FWindow->isVisible()) {
      // On screen, without the tips its first show would bring.
      const bool tips = FDm->Settings().GetShowTipsAtStartup();
      FDm->Settings().SetShowTipsAtStartup(false);
      FWindow->show();
      FDm->Settings().SetShowTipsAtStartup(tips);
    }
    ASSERT_TRUE(UserActions::RunCommand(FWindow.get(), action)) << action->text().toStdString();
  }
  // Answers the category dialog: types the name, picks the image, presses OK.
  void AnswerCategory(const QString& name, int image = -1, QString* caption = nullptr) {
    Answer([=](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmCategory&>(d);
      if (caption) *caption = dialog.windowTitle();
      dialog.NameEdit()->selectAll();
      QTest::keyClick(dialog.NameEdit(), Qt::Key_Backspace);
      QTest::keyClicks(dialog.NameEdit(), name);
      if (image >= 0) UserActions::Choose(dialog.ImageBox(), image);
      if (dialog.OkButton()->isEnabled()) QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
  }
};
}  // namespace

TEST_F(CategoryTree, ShowsTheTreeWithCountsOfEachBranch) {
  Open();
  EXPECT_EQ(Shape(), "Work(Office,Travel(Flights)),Home,Garden");
  EXPECT_EQ(Tree().headerItem()->text(TCategoryTreeView::ColUndone), "UnDone");
  EXPECT_EQ(Tree().headerItem()->text(TCategoryTreeView::ColTotal), "Total");
  EXPECT_TRUE(Tree().isColumnHidden(TCategoryTreeView::ColIndex));
  EXPECT_EQ(Counts("Work"), "3/5");      // the branch: report, desk, printer, visa, booking
  EXPECT_EQ(Counts("Office"), "1/2");
  EXPECT_EQ(Counts("Flights"), "/1");    // all done: UnDone empty
  EXPECT_EQ(Counts("Home"), "2/3");
  EXPECT_EQ(Counts("Garden"), "/");      // no tasks: both empty
  EXPECT_TRUE(FWindow->Panel("Categories Bar") != nullptr);
  EXPECT_TRUE(FWindow->Panel("Categories Bar")->isVisible());

  // Completing a task updates the counts once the change is announced.
  TTMTask* desk = Tasks().GetItem(1);
  desk->SetCompleted(true);
  Tasks().NotifyTaskChanged(desk);
  EXPECT_EQ(Counts("Office"), "/2");
  EXPECT_EQ(Counts("Work"), "2/5");
}

TEST_F(CategoryTree, ChoosingCategoriesFiltersTheTaskList) {
  Open();
  const TNames all = {"booking", "desk", "dishes", "laundry", "printer", "rent", "report", "visa"};
  EXPECT_EQ(Shown(), all);

  // Alt+click on a category with sub-categories filters by the whole branch.
  Click("Travel", Qt::AltModifier);
  EXPECT_EQ(Shown(), (TNames{"booking", "visa"}));
  EXPECT_TRUE(Node("Travel")->font(0).bold());
  EXPECT_TRUE(Node("Flights")->font(0).bold());
  EXPECT_FALSE(Node("Work")->font(0).bold());

  // Ctrl adds a second branch; a double-click on a leaf toggles too.
  Click("Garden");
  Click("Home");
  QTest::keyClick(&Tree(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Shown(), (TNames{"booking", "dishes", "laundry", "rent", "visa"}));
  // Ctrl on a filtered category removes its branch.
  Click("Home");
  QTest::keyClick(&Tree(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Shown(), (TNames{"booking", "visa"}));

  // A plain double-click on a leaf replaces the filter.
  DoubleClick("Office");
  EXPECT_EQ(Shown(), (TNames{"desk", "printer"}));
  // The command's caption tells what it does.
  Commands().UpdateAll();
  EXPECT_TRUE(Commands().ActionSetFilterByCategory->isChecked());
  EXPECT_EQ(Commands().ActionSetFilterByCategory->text(), "Clear Filter by 'Office'");
  // Toggling the filtered category again without Ctrl shows every task.
  Trigger(Commands().ActionSetFilterByCategory);
  EXPECT_EQ(Shown(), all);
  Commands().UpdateAll();
  EXPECT_EQ(Commands().ActionSetFilterByCategory->text(), "Set Filter by 'Office'");
  EXPECT_FALSE(Commands().ActionCategoryFilterClear->isEnabled());

  // "Show Task For All Categories" after a filter on Work.
  Click("Work");
  QTest::keyClick(&Tree(), Qt::Key_Return);
  EXPECT_EQ(Shown(), (TNames{"booking", "desk", "printer", "report", "visa"}));
  Trigger(Commands().ActionCategoryFilterClear);
  EXPECT_EQ(Shown(), all);
  EXPECT_EQ(Filter().GetCategoryCount(), 0);
}

TEST_F(CategoryTree, TheFilterSurvivesSaveAndReload) {
  Open();
  Click("Travel", Qt::AltModifier);
  Click("Home", Qt::AltModifier | Qt::ControlModifier);
  const TNames filtered = {"booking", "dishes", "laundry", "rent", "visa"};
  ASSERT_EQ(Shown(), filtered);
  FDm->SaveDatabase();
  Stop();
  Start({Home("tasks.plnx")});
  Show();
  EXPECT_EQ(Shown(), filtered);
  EXPECT_EQ(Filter().GetCategoryCount(), 3);
  EXPECT_TRUE(Node("Flights")->font(0).bold());
  EXPECT_FALSE(Node("Garden")->font(0).bold());
}

TEST_F(CategoryTree, CreatesAndEditsCategoriesThroughTheDialog) {
  Open();
  // Nothing focused: a new top-level category at the end, focused and saved.
  Tree().setCurrentItem(nullptr);
  QString caption;
  AnswerCategory("Errands", 4, &caption);
  Trigger(Commands().ActionAddCategory);
  EXPECT_EQ(caption, "Create Category");
  EXPECT_EQ(Shape(), "Work(Office,Travel(Flights)),Home,Garden,Errands");
  EXPECT_EQ(Tree().currentItem(), Node("Errands"));
  EXPECT_EQ(Category("Errands")->GetImageIndex(), 4);

  // With a sub-category focused the new one is its sibling.
  Click("Office");
  AnswerCategory("Meetings");
  Trigger(Commands().ActionAddCategory);
  EXPECT_EQ(ModelShape(), "Work(Office,Travel(Flights),Meetings),Home,Garden,Errands");
  EXPECT_EQ(Shape(), ModelShape());

  // A sub-category under the focused one, which opens.
  Tree().collapseAll();
  Click("Home");
  AnswerCategory("Kitchen");
  Trigger(Commands().ActionAddSubCategory);
  EXPECT_EQ(Shape(), "Work(Office,Travel(Flights),Meetings),Home(Kitchen),Garden,Errands");
  EXPECT_TRUE(Node("Home")->isExpanded());
  EXPECT_EQ(Tree().currentItem(), Node("Kitchen"));

  // An empty name is refused; cancelling changes nothing and selects nothing new.
  Answer([&](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmCategory&>(d);
    QTest::keyClicks(dialog.NameEdit(), "x");
    QTest::keyClick(dialog.NameEdit(), Qt::Key_Backspace);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted);
    return static_cast<int>(QDialog::Rejected);
  });
  Click("Garden");
  Trigger(Commands().ActionAddCategory);
  EXPECT_EQ(FPrompt->Texts(TKind::Information), TNames{"You must fill 'Name'"});
  EXPECT_EQ(Shape(), "Work(Office,Travel(Flights),Meetings),Home(Kitchen),Garden,Errands");
  EXPECT_EQ(Tree().currentItem(), Node("Garden"));

  // Edit: the dialog shows the name and image; the row follows the change.
  Click("Office");
  Answer([&](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmCategory&>(d);
    caption = dialog.windowTitle();
    EXPECT_EQ(dialog.NameEdit()->text(), "Office");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    QTest::keyClicks(dialog.NameEdit(), " work");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    return dialog.result();
  });
  Trigger(Commands().ActionEditCategory);
  EXPECT_EQ(caption, "Edit Category");
  EXPECT_EQ(Node("Office work")->text(0), "Office work");
  EXPECT_EQ(Counts("Office work"), "1/2");

  // Every change was saved.
  QFile file(Home("tasks.plnx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  for (const char* name : {"Errands", "Meetings", "Kitchen", "Office work"}) EXPECT_TRUE(bytes.contains(name)) << name;
}

// At the deepest level the file takes, "Add Sub Category" says why it cannot
// and shows no dialog; one level up it still works.
TEST_F(CategoryTree, NoSubCategoryBelowTheDeepestLevel) {
  std::vector<TCategoryRow> chain{{"L1"}};
  for (int level = 2; level <= ITMCategory::MaxLevel; ++level)
    chain.push_back({"L" + std::to_string(level), level - 2});
  Open(chain, {});
  const int count = Categories().GetCount();
  const int dialogs = DialogsShown();
  // The deepest row lies far to the right of the panel: it is selected for
  // the command rather than clicked.
  Ctl().SelectCategory(Category("L" + std::to_string(ITMCategory::MaxLevel)));
  Trigger(Commands().ActionAddSubCategory);
  EXPECT_EQ(DialogsShown(), dialogs);
  EXPECT_EQ(Categories().GetCount(), count);
  EXPECT_EQ(FPrompt->Texts(TKind::Warning), TNames{"Categories can be nested at most 200 levels deep."});

  Ctl().SelectCategory(Category("L" + std::to_string(ITMCategory::MaxLevel - 1)));
  AnswerCategory("Last");
  Trigger(Commands().ActionAddSubCategory);
  ASSERT_NE(Category("Last"), nullptr);
  EXPECT_EQ(Category("Last")->GetLevel(), ITMCategory::MaxLevel);
}

TEST_F(CategoryTree, DeletingAsksOnceAndAgainForSubCategories) {
  struct TCase {
    const char* Category;
    std::vector<bool> Answers;
    int Questions;
    const char* Shape;
    int TasksLeft;
  };
  const std::vector<TCase> cases = {
      {"Home", {false}, 1, "Work(Office,Travel(Flights)),Home,Garden", 8},
      {"Home", {true}, 1, "Work(Office,Travel(Flights)),Garden", 5},
      {"Travel", {true, false}, 2, "Work(Office,Travel(Flights)),Home,Garden", 8},
      {"Travel", {false}, 1, "Work(Office,Travel(Flights)),Home,Garden", 8},
      {"Travel", {true, true}, 2, "Work(Office),Home,Garden", 6},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Category) + " answers " + std::to_string(c.Answers.size()));
    Open();
    Click("Home", Qt::AltModifier);  // a filter on Home
    FPrompt->ClearMessages();
    for (bool yes : c.Answers) FPrompt->Answer(yes);
    Click(c.Category);
    Trigger(Commands().ActionDeleteCategory);
    const TNames questions = FPrompt->Texts(TKind::Confirmation);
    ASSERT_EQ(static_cast<int>(questions.size()), c.Questions);
    EXPECT_EQ(questions[0], "Are you sure you want to delete this category?\n'" + std::string(c.Category) +
                                "'\n(WARNING!!! All tasks that are linked to this category will be removed.)");
    if (c.Questions == 2) {
      EXPECT_EQ(questions[1], "The Category has a sub categories.\nAre you sure you want to delete this category and "
                              "all sub categories?\n(WARNING!!! All tasks that are linked to this categories will be removed.)");
    }
    EXPECT_EQ(Shape(), c.Shape);
    EXPECT_EQ(ModelShape(), c.Shape);
    EXPECT_EQ(Tasks().GetCount(), c.TasksLeft);
    Stop();
  }
}

TEST_F(CategoryTree, MovesIndentsOutdentsAndSortsWithTheirRules) {
  Open({{"Work"}, {"Office", 0}, {"Travel", 0}, {"Flights", 2}, {"Home"}, {"Garden"}, {"Attic"}}, kTasks);
  auto enabled = [&](QAction* a) {
    Commands().UpdateAll();
    return a->isEnabled();
  };
  // First child: no move up, no indent; top level: no outdent.
  Click("Work");
  EXPECT_FALSE(enabled(Commands().ActionCategoryMoveUp));
  EXPECT_FALSE(enabled(Commands().ActionCategoryIndent));
  EXPECT_FALSE(enabled(Commands().ActionCategoryOutdent));
  EXPECT_TRUE(enabled(Commands().ActionCategoryMoveDown));
  // Last child: no move down; an only child: no sort.
  Click("Attic");
  EXPECT_FALSE(enabled(Commands().ActionCategoryMoveDown));
  Click("Flights");
  EXPECT_FALSE(enabled(Commands().ActionSortCategories));
  EXPECT_TRUE(enabled(Commands().ActionCategoryOutdent));

  Click("Home");
  Trigger(Commands().ActionCategoryMoveUp);
  EXPECT_EQ(Shape(), "Home,Work(Office,Travel(Flights)),Garden,Attic");
  EXPECT_EQ(Tree().currentItem(), Node("Home"));
  Trigger(Commands().ActionCategoryMoveDown);
  Trigger(Commands().ActionCategoryMoveDown);
  EXPECT_EQ(Shape(), "Work(Office,Travel(Flights)),Garden,Home,Attic");

  // Indent: the last child of the previous sibling, with its tasks counted there.
  Trigger(Commands().ActionCategoryIndent);
  EXPECT_EQ(Shape(), "Work(Office,Travel(Flights)),Garden(Home),Attic");
  EXPECT_EQ(Tree().currentItem(), Node("Home"));
  EXPECT_EQ(Counts("Garden"), "2/3");

  // Outdent of a child of a top-level category: right after that category.
  Click("Travel");
  Trigger(Commands().ActionCategoryOutdent);
  EXPECT_EQ(Shape(), "Work(Office),Travel(Flights),Garden(Home),Attic");
  EXPECT_EQ(Counts("Work"), "2/3");
  EXPECT_EQ(Counts("Travel"), "1/2");
  EXPECT_TRUE(Node("Travel")->isExpanded());

  // Sort: one level, by name without regard to case.
  Click("Work");
  Trigger(Commands().ActionSortCategories);
  EXPECT_EQ(Shape(), "Attic,Garden(Home),Travel(Flights),Work(Office)");
  EXPECT_EQ(Shape(), ModelShape());
  EXPECT_EQ(Tree().currentItem(), Node("Work"));
}

TEST_F(CategoryTree, KeepsExpansionAndFocusAcrossRefreshes) {
  Open();
  Tree().collapseAll();
  Node("Work")->setExpanded(true);
  Click("Office");
  const int before = Ctl().RefreshCount();
  // One task edit: one refresh of the counts; expansion and focus stay.
  TTMTask* visa = Tasks().GetItem(3);
  visa->SetCompleted(true);
  Tasks().NotifyTaskChanged(visa);
  EXPECT_EQ(Ctl().RefreshCount(), before + 1);
  EXPECT_EQ(Counts("Travel"), "/2");
  EXPECT_TRUE(Node("Work")->isExpanded());
  EXPECT_FALSE(Node("Travel")->isExpanded());
  EXPECT_EQ(Tree().currentItem(), Node("Office"));

  // Several changes in one bracket refresh once.
  {
    TUpdateBracket bracket(FDm->Kernel());
    for (int i = 0; i < 3; ++i) {
      Tasks().GetItem(i)->SetCompleted(true);
      Tasks().NotifyTaskChanged(Tasks().GetItem(i));
    }
  }
  EXPECT_EQ(Ctl().RefreshCount(), before + 2);
  EXPECT_EQ(Counts("Work"), "/5");
  EXPECT_EQ(Tree().currentItem(), Node("Office"));

  // Typing finds a category inside a collapsed branch and opens the way to it.
  QTest::keyClicks(&Tree(), "fli");
  EXPECT_EQ(Tree().currentItem(), Node("Flights"));
  EXPECT_TRUE(Node("Travel")->isExpanded());
}

namespace {
// The events a drag brings to the tree's viewport: enter, move and drop over
// `to`, carrying what the source view puts on a drag of its selection. The
// offscreen platform runs no drag session, so the source is named to the
// controller; true when the move over `to` was accepted.
bool DropOn(TTMCategoryTreeController& controller, QAbstractItemView* source, QWidget* viewport, const QPoint& to) {
  controller.DragSourceOf = [source](const QDropEvent&) -> QObject* { return source; };
  Qt::DropAction action = Qt::IgnoreAction;
  const bool accepted = UserInput::DragSelection(source, viewport, to, &action);
  EXPECT_NE(action, Qt::MoveAction);  // the source view must not remove anything
  controller.DragSourceOf = nullptr;
  return accepted;
}
}  // namespace

TEST_F(CategoryTree, DroppingSelectedTasksOnACategoryMovesThemAndSaves) {
  Open();
  TGridView& grid = TaskView();
  grid.ClearGrouping();
  grid.ClearSelection();
  auto row = [&](const std::string& name) {
    for (int i = 0; i < Tasks().GetCount(); ++i)
      if (Tasks().GetItem(i)->GetName() == name) return grid.RowOfRecord(i, true);
    return -1;
  };
  for (const char* name : {"report", "visa", "dishes"}) grid.SelectRow(row(name));
  ASSERT_EQ(grid.SelectedRowCount(), 3);
  // Rows of another grid are refused.
  FWindow->ResourceView()->TreeView()->selectAll();
  EXPECT_FALSE(DropOn(Ctl(), FWindow->ResourceView()->TreeView(), Tree().viewport(), At("Garden")));
  // Nothing under the pointer: refused.
  EXPECT_FALSE(DropOn(Ctl(), grid.TreeView(), Tree().viewport(), QPoint(20, Tree().viewport()->height() - 3)));
  const QByteArray before = FileBytes();
  EXPECT_TRUE(DropOn(Ctl(), grid.TreeView(), Tree().viewport(), At("Garden")));
  EXPECT_NE(FileBytes(), before);  // saved at once
  EXPECT_EQ(Tree().currentItem(), Node("Garden"));  // the focus followed the drag

  for (const char* name : {"report", "visa", "dishes"}) {
    for (int i = 0; i < Tasks().GetCount(); ++i) {
      if (Tasks().GetItem(i)->GetName() == name) {
        EXPECT_EQ(Tasks().GetItem(i)->GetCategory()->GetName(), "Garden") << name;
      }
    }
  }
  EXPECT_EQ(Counts("Garden"), "3/3");
  EXPECT_EQ(Counts("Home"), "1/2");
  EXPECT_EQ(Counts("Work"), "1/3");
  EXPECT_EQ(Tasks().GetCount(), 8);

  // The saved file holds the move: a copy taken before shutdown reads it back.
  QFile::copy(Home("tasks.plnx"), Home("copy.plnx"));
  Stop();
  Start({Home("copy.plnx")});
  Show();
  EXPECT_EQ(Counts("Garden"), "3/3");
}

// A row cut off at the bottom of the panel takes a drop on its visible part:
// the rows stay put while the pointer crosses them, so the drop lands on the
// row the user pointed at, not on the one scrolled in beneath the pointer.
TEST_F(CategoryTree, ARowHalfShownAtTheBottomTakesTheDropOnIt) {
  Open();
  TGridView& grid = TaskView();
  grid.ClearGrouping();
  grid.ClearSelection();
  for (int i = 0; i < Tasks().GetCount(); ++i)
    if (Tasks().GetItem(i)->GetName() == "dishes") grid.SelectRow(grid.RowOfRecord(i, true));
  ASSERT_EQ(grid.SelectedRowCount(), 1);
  Tree().scrollToTop();
  const int height = Tree().viewport()->height();
  QTreeWidgetItem* cut = nullptr;
  for (QTreeWidgetItemIterator it(&Tree()); *it && !cut; ++it) {
    const QRect r = Tree().visualItemRect(*it);
    if (r.top() + 8 < height && r.bottom() >= height) cut = *it;
  }
  ASSERT_TRUE(cut) << "the panel shows every row whole (" << height << " px)";
  const QRect r = Tree().visualItemRect(cut);
  const std::string target = cut->text(0).toStdString();
  EXPECT_TRUE(DropOn(Ctl(), grid.TreeView(), Tree().viewport(), QPoint(r.center().x(), (r.top() + height) / 2 + 1)));
  for (int i = 0; i < Tasks().GetCount(); ++i)
    if (Tasks().GetItem(i)->GetName() == "dishes") EXPECT_EQ(Tasks().GetItem(i)->GetCategory()->GetName(), target);
  EXPECT_EQ(Tree().currentItem(), cut);
}

TEST_F(CategoryTree, DraggingCategoriesReParentsThemUnlessItWouldNestThemInThemselves) {
  Open();
  // Onto one of its own sub-categories: nothing moves.
  Click("Work");
  EXPECT_TRUE(DropOn(Ctl(), &Tree(), Tree().viewport(), At("Flights")));
  EXPECT_EQ(Shape(), "Work(Office,Travel(Flights)),Home,Garden");
  EXPECT_EQ(ModelShape(), Shape());

  // Travel onto Home: it becomes Home's last child, with its sub-category and counts.
  Click("Travel");
  EXPECT_TRUE(DropOn(Ctl(), &Tree(), Tree().viewport(), At("Home")));
  EXPECT_EQ(ModelShape(), "Work(Office),Home(Travel(Flights)),Garden");
  EXPECT_EQ(Shape(), ModelShape());
  EXPECT_EQ(Counts("Home"), "3/5");
  EXPECT_EQ(Counts("Work"), "2/3");
}
