// The category picker of the task editor's drop-down, used as a person does:
// clicks, double clicks, keys, the toolbar, the context menu and drags. It
// runs the same category commands as the main window's panel, on the model.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <deque>
#include <functional>

#include "ITMCategory.h"
#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TCategoryTreeView.h"
#include "TFrmCategory.h"
#include "TFrmCategoryTree.h"
#include "TFrmTask.h"
#include "TPopupEdit.h"
#include "TTMCategoryManager.h"
#include "TTMCategoryTreeController.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskEditController.h"
#include "TTMTaskManager.h"
#include "TTaskDataObject.h"
#include "UserInput.h"
#include "ViewDialogs.h"

namespace {
// Drives a real task form over an in-memory kernel: the task starts in Work, its drop-down holds
// the category tree, and simulated input goes to that tree. Category commands change the kernel's
// categories, while a choice only changes the form's own text and category id. Dialogs take their
// answers from a queue filled beforehand. The shape helpers write tree and kernel in one notation,
// so a test can compare both after each command. Names must be unique, because rows are looked up
// by name.
class CategoryPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    ITMCategory* root = K.CategoryManager().GetRootCategory();
    // A kernel that already has a first category keeps it and gets it renamed, so the start is
    // Work(Office),Home,Garden either way.
    if (root->GetChildCount() == 0) root->AddChild();
    root->GetChild(0)->SetName("Work");
    root->GetChild(0)->AddChild()->SetName("Office");
    root->AddChild()->SetName("Home");
    root->AddChild()->SetName("Garden");
    Task = K.TaskManager().AddTask();
    Task->SetName("Paint the fence");
    Task->SetCategory(root->GetChild(0));
    // No database file stands behind this kernel, so a save requested by a command does nothing
    // here.
    Controller.SaveDatabase = [] {};
    // Replaces the modal loop for dialogs. An empty queue rejects, so an unexpected dialog cancels
    // its command instead of hanging the run.
    ViewDialogs::SetExec([this](QDialog& dialog) {
      if (Answers.empty()) return int(QDialog::Rejected);
      // Taken off the queue before it runs, so an answer that leads to another dialog leaves the
      // next entry at the front.
      auto answer = std::move(Answers.front());
      Answers.pop_front();
      return answer(dialog);
    });
    // The task's values go into Data first, because the form is built from Data and shows Work
    // from the start.
    Controller.LoadTaskData(Task, Data);
    Form = std::make_unique<TFrmTask>(nullptr, TFrmTask::ModeEdit, Data, Controller);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  void TearDown() override {
    // The form goes first, while the dialog hook still works; clearing the hook then drops the
    // lambda that holds this fixture.
    Form.reset();
    ViewDialogs::SetExec(nullptr);
  }

  TPopupEdit& Edit() { return *Form->eCategory; }
  TTMCategoryTreeController& FormController() { return Form->CategoryController(); }
  TCategoryTreeView& Tree() { return *Form->CategoryTree; }
  void DropDown() {
    QTest::mouseClick(Edit().DropButton(), Qt::LeftButton);
    ASSERT_TRUE(Edit().IsDroppedDown());
  }
  QTreeWidgetItem* Node(const QString& name) {
    for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
      if ((*it)->text(0) == name) return *it;
    ADD_FAILURE() << "no row " << name.toStdString();
    return nullptr;
  }
  // A command with a dialog runs once the drop-down has closed.
  void DialogKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&Tree(), key, modifiers);
    // Runs the command held back until the drop-down closed, so the caller's next check sees its
    // result.
    QApplication::processEvents();
  }
  // The point is in viewport coordinates, so mouse and context menu events must be sent to the
  // viewport, not to the tree.
  QPoint At(const QString& name) { return Tree().visualItemRect(Node(name)).center(); }
  void Click(const QString& name) { QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, At(name)); }
  void DoubleClick(const QString& name) {
    // A double click reaches a widget as a plain click followed by the double click event, so the
    // row becomes current first.
    Click(name);
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, At(name));
  }
  // The tree as "Name(Child,...),..." and the same for the model.
  static QString ShapeOf(QTreeWidgetItem* node) {
    QStringList parts;
    for (int i = 0; i < node->childCount(); ++i) {
      QTreeWidgetItem* c = node->child(i);
      // Only a node with children gets brackets: Work holding Office gives "Work(Office)", Home
      // alone gives "Home".
      parts << c->text(0) + (c->childCount() ? "(" + ShapeOf(c) + ")" : QString());
    }
    return parts.join(',');
  }
  // Like the tree's invisible root, the root category itself is left out and only its descendants
  // are written.
  static QString ModelShapeOf(ITMCategory* c) {
    QStringList parts;
    for (int i = 0; i < c->GetChildCount(); ++i) {
      ITMCategory* x = c->GetChild(i);
      parts << QString::fromStdString(x->GetName()) + (x->GetChildCount() ? "(" + ModelShapeOf(x) + ")" : QString());
    }
    return parts.join(',');
  }
  QString Shape() { return ShapeOf(Tree().invisibleRootItem()); }
  QString ModelShape() { return ModelShapeOf(K.CategoryManager().GetRootCategory()); }
  // Call this before the key that opens the dialog. The name is captured by value because the
  // answer runs later, and the cast throws if a different dialog opens.
  void AnswerName(const QString& name) {
    Answers.push_back([name](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmCategory&>(d);
      // Emptying the field first lets the same answer serve both a new category and a rename,
      // where the old name is already filled in.
      dialog.NameEdit()->selectAll();
      QTest::keyClick(dialog.NameEdit(), Qt::Key_Backspace);
      QTest::keyClicks(dialog.NameEdit(), name);
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
  }

  // Declaration order matters from here on: the controller refers to the kernel and the form to
  // the controller and Data, so each is built after what it uses and destroyed before it.
  TPinnedClock Clock{EncodeDateTime(2026, 3, 2, 9, 30)};
  TScriptedPrompt Prompt;
  TTMFacade K;
  TTMTaskEditController Controller{K};
  TTaskDataObject Data;
  TTMTask* Task = nullptr;
  std::unique_ptr<TFrmTask> Form;
  std::deque<std::function<int(QDialog&)>> Answers;
};
}  // namespace

TEST_F(CategoryPicker, ASingleClickMovesTheFocusEnterOrADoubleClickChooses) {
  EXPECT_EQ(Edit().Text(), "Work");
  DropDown();
  Click("Home");
  EXPECT_TRUE(Edit().IsDroppedDown());
  EXPECT_EQ(Tree().currentItem(), Node("Home"));
  // The click moved only the current row; the field still shows the task's category.
  EXPECT_EQ(Edit().Text(), "Work");

  DoubleClick("Home");
  EXPECT_FALSE(Edit().IsDroppedDown());
  EXPECT_EQ(Edit().Text(), "Home");
  // Index 1 is Home, in the order Work, Home, Garden.
  EXPECT_EQ(Form->CategoryId(), K.CategoryManager().GetRootCategory()->GetChild(1)->GetIdentifier());

  // Opening again focuses the chosen category; Down and Enter choose the next.
  DropDown();
  EXPECT_EQ(Tree().currentItem(), Node("Home"));
  QTest::keyClick(&Tree(), Qt::Key_Down);
  QTest::keyClick(&Tree(), Qt::Key_Return);
  EXPECT_FALSE(Edit().IsDroppedDown());
  EXPECT_EQ(Edit().Text(), "Garden");

  // Esc closes without a choice.
  DropDown();
  QTest::keyClick(&Tree(), Qt::Key_Up);
  QTest::keyClick(&Tree(), Qt::Key_Escape);
  EXPECT_FALSE(Edit().IsDroppedDown());
  EXPECT_EQ(Edit().Text(), "Garden");
}

TEST_F(CategoryPicker, TheKeysRunTheCategoryCommandsOnTheModel) {
  DropDown();
  Click("Home");
  AnswerName("Errands");
  // Home is at the top level, so the new category joins that level at its end.
  DialogKey(Qt::Key_Insert);
  EXPECT_EQ(ModelShape(), "Work(Office),Home,Garden,Errands");
  EXPECT_TRUE(Edit().IsDroppedDown());  // open again after the dialog, on the new category
  EXPECT_EQ(Tree().currentItem(), Node("Errands"));

  AnswerName("Shed");
  // Alt makes it a child of the current row, which is Errands after the previous dialog.
  DialogKey(Qt::Key_Insert, Qt::AltModifier);
  EXPECT_EQ(ModelShape(), "Work(Office),Home,Garden,Errands(Shed)");

  Click("Garden");
  // The four moves form a round trip: up past Home, right into Work as its last child, left to
  // just behind Work, down past Home again.
  QTest::keyClick(&Tree(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(ModelShape(), "Work(Office),Garden,Home,Errands(Shed)");
  QTest::keyClick(&Tree(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(ModelShape(), "Work(Office,Garden),Home,Errands(Shed)");
  QTest::keyClick(&Tree(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(ModelShape(), "Work(Office),Garden,Home,Errands(Shed)");
  QTest::keyClick(&Tree(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(ModelShape(), "Work(Office),Home,Garden,Errands(Shed)");

  AnswerName("Yard");
  // Garden stayed current through the moves, so it is the one renamed.
  DialogKey(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(ModelShape(), "Work(Office),Home,Yard,Errands(Shed)");

  Click("Errands");
  // Two answers are needed: one for the category and one for its sub-category Shed.
  Prompt.Answer(true);
  Prompt.Answer(true);
  DialogKey(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(ModelShape(), "Work(Office),Home,Yard");
  EXPECT_EQ(Shape(), ModelShape());
  EXPECT_EQ(Edit().Text(), "Work");  // nothing was chosen on the way
}

TEST_F(CategoryPicker, ToolbarAndContextMenuOfferTheCommandsInTheirOrder) {
  TFrmCategoryTree& picker = *Form->FrmCategoryTree;
  auto names = [](const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* a : actions) list << (a->isSeparator() ? "|" : a->text());
    return list.join(',');
  };
  EXPECT_EQ(names(picker.ToolBar()->actions()),
            "Add Category,Add Sub Category,Edit Category,Delete Category,|,Category Move Up,Category Move Down,"
            "Sort Categories,|,Category Outdent,Category Indent");
  // The menu differs from the toolbar only in its last two entries, where indent comes before
  // outdent.
  EXPECT_EQ(names(picker.ContextMenu()->actions()),
            "Add Category,Add Sub Category,Edit Category,Delete Category,|,Category Move Up,Category Move Down,"
            "Sort Categories,|,Category Indent,Category Outdent");

  DropDown();
  Click("Office");
  // The only child: no move, sort or indent; outdent is there.
  EXPECT_FALSE(picker.ActionCategoryMoveUp->isEnabled());
  EXPECT_FALSE(picker.ActionCategorySort->isEnabled());
  EXPECT_FALSE(picker.ActionCategoryIndent->isEnabled());
  EXPECT_TRUE(picker.ActionCategoryOutdent->isEnabled());
  QTest::mouseClick(picker.ToolBar()->widgetForAction(picker.ActionCategoryOutdent), Qt::LeftButton);
  // Office lands right behind its former parent, and Work, now childless, loses its brackets.
  EXPECT_EQ(ModelShape(), "Work,Office,Home,Garden");

  Click("Garden");
  // Set up before the event is sent, since the menu opens while that event is handled.
  UserInput::OnNextPopup([&](QMenu& menu) {
    EXPECT_FALSE(menu.actions().isEmpty());
    menu.setActiveAction(picker.ActionCategorySort);
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  const QPoint at = At("Garden");
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, Tree().viewport()->mapToGlobal(at));
  QApplication::sendEvent(Tree().viewport(), &request);
  // The sort covers Garden's whole level, which includes Office since the outdent.
  EXPECT_EQ(ModelShape(), "Garden,Home,Office,Work");
  EXPECT_EQ(Shape(), ModelShape());
}

TEST_F(CategoryPicker, ADragMovesTheCategoryInTheModelAndTheTreeFollows) {
  DropDown();
  // No real drag session runs here, so the drop event cannot name its source and the controller is
  // told it is this tree.
  FormController().DragSourceOf = [this](const QDropEvent&) -> QObject* { return &Tree(); };
  Click("Home");
  Qt::DropAction action = Qt::IgnoreAction;
  EXPECT_TRUE(UserInput::DragSelection(&Tree(), Tree().viewport(), At("Garden"), &action));
  // After a reported move, an item view may remove the dragged rows itself; here the kernel makes
  // the change and the tree is refreshed from it.
  EXPECT_NE(action, Qt::MoveAction);
  EXPECT_EQ(ModelShape(), "Work(Office),Garden(Home)");
  EXPECT_EQ(Shape(), ModelShape());
  FormController().DragSourceOf = nullptr;
}
