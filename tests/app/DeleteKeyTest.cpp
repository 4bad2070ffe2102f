// Del in the main window: it deletes the selected tasks wherever the focus is,
// except where the key has a use of its own.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTextEdit>
#include <QTest>
#include <functional>

#include "CommandSet.h"
#include "NotesSearchFixture.h"
#include "TCategoryTreeView.h"
#include "TNoteEditor.h"

namespace {
class DeleteKey : public NotesSearchFixture {};
}  // namespace

TEST_F(DeleteKey, DeletesTheSelectedTaskUnlessTheFocusedControlTakesTheKey) {
  struct TCase {
    const char* Where;
    // A function and not a widget, because the table is built before any window exists and each
    // case opens a new one.
    std::function<QWidget*(TFrmMain&)> Focus;
    bool Deletes;
  } cases[] = {
      {"the task list", [](TFrmMain& w) -> QWidget* { return w.TaskView()->TreeView(); }, true},
      {"the category panel", [](TFrmMain& w) -> QWidget* { return w.CategoryTree(); }, true},
      {"the note editor", [](TFrmMain& w) -> QWidget* { return w.NoteEditor()->Editor(); }, false},
      {"the filter box", [](TFrmMain& w) -> QWidget* { return w.TaskFilterBox(); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    Open({"Home"}, {{"a", {"note"}}, {"b", {}}});
    // Questions are answered with yes, so a task that survives was not kept by a refusal.
    FPrompt->SetDefaultAnswer(true);
    ClickTask("a");
    QWidget* focus = c.Focus(*FWindow);
    focus->setFocus(Qt::MouseFocusReason);
    // The focus may land on a child of the chosen widget. The key then goes to whatever holds the
    // focus, as a real key press would.
    ASSERT_TRUE(focus->hasFocus() || focus->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(Task("a") == nullptr, c.Deletes);
    // Only "a" was clicked, so "b" has to stay in each case.
    EXPECT_NE(Task("b"), nullptr);
    Stop();
  }
}
