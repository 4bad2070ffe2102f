// Cancel on the note's question when moving to another task: the list goes
// back to exactly the note's task, focused and the only one selected.
#include <QTextEdit>

#include "NotesSearchFixture.h"
#include "TNoteEditor.h"

TEST_F(NotesSearchFixture, CancelOnTheNoteQuestionSelectsOnlyTheNotesTask) {
  Open({"Home"}, {{"a", {"old"}}, {"b", {}}, {"c", {}}});
  ClickTask("a");
  QTextEdit* note = FWindow->NoteEditor()->Editor();
  QTest::mouseClick(note->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  QTest::keyClicks(note, " typed");
  for (const char* other : {"b", "c"}) {
    FPrompt->AnswerCancel();
    ClickTask(other);
    QTest::qWait(50);  // the list goes back once the click is over
    EXPECT_EQ(FocusedName(), "a") << other;
    EXPECT_EQ(View().SelectedRecords(), std::vector<int>{Index("a")}) << other;
  }
}
