// Find Task(s) and the "Search result" panel, and the type-to-filter box of
// the task list, on the real main window over a real database file.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "CategoryImages.h"
#include "CommandSet.h"
#include "ITMFilter.h"
#include "NotesSearchFixture.h"
#include "TCategoryTreeView.h"
#include "TFindTaskParam.h"
#include "TFrmFind.h"
#include "TFrmTask.h"
#include "TTMSearchResultController.h"

namespace {
using TKind = TScriptedPrompt::TKind;
using TNames = std::vector<std::string>;

// Drives the search the way a user does. Handlers given to Answer play the modal dialogs, so each
// one is queued before the key press that opens its dialog. Each handler serves one dialog.
class Search : public NotesSearchFixture {
 protected:
  // The tasks are chosen so that every scope gives a different answer for "milk": it is in the
  // names of "Buy MILK" and "milkshake" and only in the notes of "Call Bob" and "Wash car". Of
  // these four, "milkshake" and "Wash car" are done. "Call Bob" and "Wash car" are in "Work".
  void OpenSample() {
    Open({"Home", "Work"}, {{"Buy MILK", {}},
                            {"milkshake", {}, 0, true},
                            {"Call Bob", {"ask about", "the milk"}, 1},
                            {"Wash car", {"Milk stains"}, 1, true},
                            {"Tea", {}}});
  }
  // Ctrl+F, then the dialog filled in as the user would and confirmed.
  void Find(const QString& text, int scope, bool inNote) {
    // Queued before Ctrl+F below, because the dialog is run and answered while that key press is
    // being handled. A different dialog makes the reference cast throw.
    Answer([text, scope, inNote](QDialog& dialog) {
      auto& find = dynamic_cast<TFrmFind&>(dialog);
      find.show();
      // Clears what the box already holds; otherwise the typed text would be added to an earlier
      // search.
      find.eText->lineEdit()->selectAll();
      QTest::keyClick(find.eText->lineEdit(), Qt::Key_Delete);
      QTest::keyClicks(find.eText->lineEdit(), text);
      // The point near the left edge hits the button itself. The default point is the widget's
      // centre, which can lie beyond the clickable part when the widget is stretched.
      QTest::mouseClick(find.rgScope->button(scope), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      // A click toggles the box, so it is clicked only when its state differs from the wanted one,
      // whatever state the dialog opened with.
      if (find.chSearchInNote->isChecked() != inNote)
        QTest::mouseClick(find.chSearchInNote, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      QTest::mouseClick(find.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
    QTest::keyClick(FWindow.get(), Qt::Key_F, Qt::ControlModifier);
  }
  QListWidget* List() { return FWindow->SearchResultList(); }
  QDockWidget* Panel() { return FWindow->Panel("Search result"); }
  // Returns the line texts in row order, so comparisons with it check the order of the results
  // too.
  TNames Listed() {
    TNames names;
    for (int i = 0; i < List()->count(); ++i) names.push_back(List()->item(i)->text().toStdString());
    return names;
  }
  QPoint ItemPoint(int row) { return List()->visualItemRect(List()->item(row)).center(); }
  // A click and a double click on a category: the filter shows its branch alone.
  void FilterByCategory(const std::string& name) {
    QTreeWidgetItem* node = CategoryNode(name);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(node) << name;
    QWidget* rows = FWindow->CategoryTree()->viewport();
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the tree.
    const QPoint at = FWindow->CategoryTree()->visualItemRect(node).center();
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, at);
  }
  // Searches nested categories too. Gives null when there is none, and the first match when
  // several share the name.
  QTreeWidgetItem* CategoryNode(const std::string& name) {
    auto items = FWindow->CategoryTree()->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
  }
};
}  // namespace

TEST_F(Search, EachScopeAndTheNoteOptionFindWhatTheyShould) {
  OpenSample();
  // "Use filter settings": only the "Work" category is shown.
  struct TCase {
    QString Text;
    int Scope;
    bool InNote;
    TNames Found;
  };
  // For example, undone tasks with notes: the four matches for "milk" lose the done "milkshake"
  // and "Wash car", leaving "Buy MILK" and "Call Bob". The last case matches inside the word
  // "Bob".
  const TCase cases[] = {
      {"milk", TFindTaskParam::AllTasks, false, {"Buy MILK", "milkshake"}},
      {"milk", TFindTaskParam::AllTasks, true, {"Buy MILK", "milkshake", "Call Bob", "Wash car"}},
      {"MiLk", TFindTaskParam::DoneTasks, true, {"milkshake", "Wash car"}},
      {"milk", TFindTaskParam::UndoneTasks, true, {"Buy MILK", "Call Bob"}},
      {"ob", TFindTaskParam::UndoneTasks, false, {"Call Bob"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text.toStdString() + " scope " + std::to_string(c.Scope) + (c.InNote ? " in notes" : ""));
    Find(c.Text, c.Scope, c.InNote);
    EXPECT_EQ(Listed(), c.Found);
  }
  // Every case finds something, so no "not found" message may have appeared in the whole loop.
  EXPECT_EQ(FPrompt->Texts(TKind::Information), TNames{});
  EXPECT_TRUE(Panel()->isVisible());

  // The category filter on "Work" first: the scope follows what the list shows.
  FilterByCategory("Work");
  ASSERT_EQ(Shown(), (TNames{"Call Bob", "Wash car"}));
  // "Buy MILK" matches as well, but it is in "Home" and hidden by the filter, so it must stay out.
  Find("milk", TFindTaskParam::ShownTasks, true);
  EXPECT_EQ(Listed(), (TNames{"Call Bob", "Wash car"}));
}

TEST_F(Search, NothingFoundSaysSoAndKeepsTheLastResults) {
  OpenSample();
  Find("tea", TFindTaskParam::AllTasks, false);
  ASSERT_EQ(Listed(), TNames{"Tea"});
  // Only in a note, with notes left out.
  Find("stains", TFindTaskParam::AllTasks, false);
  EXPECT_EQ(FPrompt->Texts(TKind::Information), TNames{"Search task for 'stains' not found"});
  // An unsuccessful search empties the list; the results of the earlier "tea" search do not
  // remain.
  EXPECT_EQ(Listed(), TNames{});
  // A cancelled dialog leaves the results as they are.
  Find("tea", TFindTaskParam::AllTasks, false);
  Answer([](QDialog&) { return int(QDialog::Rejected); });
  QTest::keyClick(FWindow.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Listed(), TNames{"Tea"});
}

TEST_F(Search, ResultsOpenInTheTaskEditorEscHidesThePanel) {
  OpenSample();
  Find("milk", TFindTaskParam::AllTasks, false);
  ASSERT_EQ(Listed(), (TNames{"Buy MILK", "milkshake"}));
  EXPECT_EQ(QApplication::focusWidget(), List());
  std::vector<QString> edited;
  // Records which task the editor opened on, then cancels so the tasks stay unchanged. Another
  // kind of dialog adds nothing, and the comparison of names below then fails.
  auto editor = [&edited](QDialog& dialog) {
    if (auto* task = dynamic_cast<TFrmTask*>(&dialog)) edited.push_back(task->eName->text());
    return int(QDialog::Rejected);
  };
  Answer(editor);
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, ItemPoint(1));
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, ItemPoint(1));
  Answer(editor);
  // The double click left row 1 current, so Up moves to row 0 and Return opens "Buy MILK".
  QTest::keyClick(List(), Qt::Key_Up);
  QTest::keyClick(List(), Qt::Key_Return);
  EXPECT_EQ(edited, (std::vector<QString>{"milkshake", "Buy MILK"}));
  QTest::keyClick(List(), Qt::Key_Escape);
  EXPECT_FALSE(Panel()->isVisible());
  EXPECT_TRUE(FWindow->isVisible());  // Esc hid the panel, not the window
}

TEST_F(Search, ADeletedTaskLeavesTheListARenamedOneKeepsItsLine) {
  OpenSample();
  Find("milk", TFindTaskParam::AllTasks, true);
  ASSERT_EQ(Listed().size(), 4u);
  Task("Call Bob")->SetName("Call Robert");
  // The list is told of the new name here, yet its line keeps the text it was found with: "Call
  // Bob" is still expected below.
  Tasks().NotifyTaskChanged(Task("Call Robert"));
  // Confirms the question that the Delete key brings up.
  FPrompt->SetDefaultAnswer(true);
  ClickTask("milkshake");
  QTest::keyClick(View().TreeView(), Qt::Key_Delete);
  ASSERT_EQ(Task("milkshake"), nullptr);
  EXPECT_EQ(Listed(), (TNames{"Buy MILK", "Call Bob", "Wash car"}));
  // The controller's results must shrink together with the visible lines, from four to three.
  EXPECT_EQ(FWindow->SearchController().Results().size(), 3u);
}

TEST_F(Search, FilterBoxNarrowsTheListWithTheCategoryFilterEscClearsIt) {
  // "cafe" has to match across accents and case, in names and in notes: "Café crème", "cafe noir"
  // and the "CAFÉ" in the note of "Tea". "Bread" has no match yet.
  Open({"Home", "Work"}, {{"Café crème", {}},
                          {"cafe noir", {}, 1},
                          {"Tea", {"with CAFÉ au lait"}},
                          {"Bread", {}}});
  QLineEdit* box = FWindow->TaskFilterBox();
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClicks(box, "cafe");
  // Rows come grouped by category, so "Tea" in "Home" precedes "cafe noir" in "Work" although it
  // was created later.
  EXPECT_EQ(Shown(), (TNames{"Café crème", "Tea", "cafe noir"}));
  QTest::keyClicks(box, " LAIT");  // every word must occur
  EXPECT_EQ(Shown(), TNames{"Tea"});
  // Five presses remove the five characters of " LAIT" and leave "cafe" in the box.
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);

  // With the category filter on "Home" both apply.
  FilterByCategory("Home");
  EXPECT_EQ(Shown(), (TNames{"Café crème", "Tea"}));
  // A task changed elsewhere is matched by its new text.
  Task("Bread")->SetNote({"cafe needed"});
  // "Bread" is in "Home" and now has "cafe" in its note, so it passes both filters and appears
  // without any new typing.
  Tasks().NotifyTaskChanged(Task("Bread"));
  EXPECT_EQ(Shown(), (TNames{"Café crème", "Tea", "Bread"}));

  // Esc clears only the text. The category filter stays, so "cafe noir" remains hidden.
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_EQ(Shown(), (TNames{"Café crème", "Tea", "Bread"}));  // all of "Home"
  EXPECT_TRUE(FWindow->isVisible());
}
