// The main window's note panel on real widgets over real database files:
// editing and "Apply", the question on every path that would drop unsaved
// changes (another task, deleting it, closing the window, opening another
// database), the paths that must not ask (the 30-second refresh, other
// changes of the task), and the written note as plenvar-cli dump reads it.
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "CommandSet.h"
#include "NotesSearchFixture.h"
#include "TFrmTask.h"
#include "TNoteEditor.h"
#include "TTMTaskNoteController.h"

namespace {
using TKind = TScriptedPrompt::TKind;
// Taken from the controller, so the tests keep matching if the wording changes.
const std::string kQuestion = TTMTaskNoteController::ModifiedQuestion;

class NotePanel : public NotesSearchFixture {
 protected:
  // Looked up on each call, because a test may stop the program and open it again, and a kept
  // pointer would then belong to the old window.
  QTextEdit* Editor() { return FWindow->NoteEditor()->Editor(); }
  QAction* Apply() { return FDm->Commands().ActionPostDataToTask; }
  // Clicks into the note and types at its end.
  void TypeInNote(const QString& text) {
    // The click gives the editor the focus, and Ctrl+End then moves the cursor to the end wherever
    // the click landed. An empty text therefore only places the cursor.
    QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Editor(), text);
  }
  void ClickToolButton(QAction* action) {
    // The cast gives null if the action has no tool button on this toolbar, and the ASSERT stops
    // there.
    auto* button = qobject_cast<QToolButton*>(FWindow->NoteEditor()->ToolBar()->widgetForAction(action));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Counts every confirmation so far, not only the one about the note.
  int Questions() { return int(FPrompt->Texts(TKind::Confirmation).size()); }
  // The plain note of a task in a database file, read by a kernel of its own.
  std::vector<std::string> NoteOnDisk(const QString& file, const std::string& name) {
    // The callers use this only after the program has let go of the file, by Stop or by opening
    // another database.
    auto stream = TDatabaseFileStream::Open(file.toStdString(), TDatabaseFileStream::TOpenMode::ReadWrite);
    TTMFacade kernel;
    kernel.SetStream(stream.get());
    EXPECT_TRUE(kernel.Load(false));
    // Tells a missing task from one with an empty note, which gives an empty list. If several
    // tasks share the name, the last one counts.
    std::vector<std::string> note = {"<no task>"};
    for (int i = 0; i < kernel.TaskManager().GetCount(); ++i)
      if (kernel.TaskManager().GetItem(i)->GetName() == name) note = kernel.TaskManager().GetItem(i)->GetNote();
    kernel.SetStream(nullptr);
    return note;
  }
};

// Ends each line with a line break: "first line" and "bold words" become "first line\nbold
// words\n". A value that is not an array gives an empty string.
std::string Text(const QJsonValue& lines) {
  std::string text;
  for (const QJsonValue& line : lines.toArray()) text += line.toString().toStdString() + "\n";
  return text;
}
}  // namespace

TEST_F(NotePanel, EditedNoteIsAppliedAsPlainAndRichTextAndDumpReadsBoth) {
  Open({"Home"}, {{"a", {"first line"}}, {"b", {}}});
  ClickTask("a");
  EXPECT_EQ(Editor()->toPlainText(), "first line");
  EXPECT_TRUE(Editor()->isEnabled());
  EXPECT_FALSE(Apply()->isEnabled());
  // Types nothing; it puts the cursor after "first line", so that Return starts a second line.
  TypeInNote("");
  QTest::keyClick(Editor(), Qt::Key_Return);
  QTest::keyClicks(Editor(), "bold words");
  EXPECT_TRUE(Apply()->isEnabled());
  // The last line bold through the panel's toolbar.
  QTest::keyClick(Editor(), Qt::Key_Home, Qt::ShiftModifier);
  // Shift+Home has selected just "bold words", so the first line keeps its normal weight.
  ClickToolButton(FWindow->NoteEditor()->findChild<QAction*>("Action_Bold"));
  ClickToolButton(Apply());
  EXPECT_FALSE(Apply()->isEnabled());
  EXPECT_EQ(Task("a")->GetNote(), (std::vector<std::string>{"first line", "bold words"}));
  ASSERT_FALSE(Task("a")->GetRichNote().empty());
  // Nothing left to ask about: moving on asks nothing.
  ClickTask("b");
  EXPECT_EQ(Questions(), 0);
  // The command-line program reads the file from disk, so the note has to be saved and the file
  // released first.
  Stop();

  QProcess cli;
  cli.start(PLENVAR_CLI_PATH, {"dump", Home("tasks.plnx")});
  ASSERT_TRUE(cli.waitForFinished(30000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  const QJsonDocument dump = QJsonDocument::fromJson(cli.readAllStandardOutput());
  QJsonObject a;
  for (const QJsonValue& task : dump.object()["tasks"].toArray())
    if (task.toObject()["name"].toString() == "a") a = task.toObject();
  // The object stays empty if no task named "a" was in the dump.
  ASSERT_FALSE(a.isEmpty());
  EXPECT_EQ(Text(a["note"]), "first line\nbold words\n");
  const std::string rich = Text(a["rich_note"]);
  // 700 is the CSS weight for bold, which shows that the formatting survived and not just the
  // words.
  EXPECT_NE(rich.find("font-weight:700"), std::string::npos) << rich;
  EXPECT_NE(rich.find("bold words"), std::string::npos) << rich;
}

TEST_F(NotePanel, WithoutAFocusedTaskTheEditorIsEmptyAndDisabled) {
  Open({"Home"}, {{"a", {"note of a"}}});
  ClickTask("a");
  ASSERT_EQ(Editor()->toPlainText(), "note of a");
  // A click below the tasks takes the focus away from "a" without choosing another one.
  UserInput::Click(View(), UserInput::EmptyPoint(View()));
  ASSERT_EQ(FocusedName(), "<none>");
  EXPECT_TRUE(Editor()->toPlainText().isEmpty());
  EXPECT_FALSE(Editor()->isEnabled());
  EXPECT_FALSE(Apply()->isEnabled());
  EXPECT_FALSE(FWindow->NoteEditor()->findChild<QAction*>("Action_Bold")->isEnabled());
}

// Runs the same move once for each of the three possible answers.
class NoteFocusChange : public NotePanel, public ::testing::WithParamInterface<TPromptAnswer> {};

TEST_P(NoteFocusChange, MovingToAnotherTaskAsksFirst) {
  Open({"Home"}, {{"a", {"old"}}, {"b", {"note of b"}}});
  ClickTask("a");
  TypeInNote(" typed");
  // Answer takes only yes or no, so Cancel has its own call. Either one must be set before the
  // click, which brings up the question.
  if (GetParam() == TPromptAnswer::Cancel) FPrompt->AnswerCancel();
  else FPrompt->Answer(GetParam() == TPromptAnswer::Yes);
  ClickTask("b");
  QTest::qWait(50);  // a cancelled move goes back once the click is over
  // Exactly one question is expected, so going back to "a" after Cancel must not ask a second
  // time.
  ASSERT_EQ(FPrompt->Texts(TKind::Confirmation), (std::vector<std::string>{kQuestion}));
  switch (GetParam()) {
    case TPromptAnswer::Yes:
      EXPECT_EQ(Task("a")->GetNote(), (std::vector<std::string>{"old typed"}));
      EXPECT_EQ(FocusedName(), "b");
      EXPECT_EQ(Editor()->toPlainText(), "note of b");
      break;
    case TPromptAnswer::No:
      EXPECT_EQ(Task("a")->GetNote(), (std::vector<std::string>{"old"}));
      EXPECT_EQ(FocusedName(), "b");
      EXPECT_EQ(Editor()->toPlainText(), "note of b");
      break;
    // Cancel keeps three things apart: the task still has the old note, the focus is back on "a",
    // and the typed text waits in the editor, still marked as modified.
    case TPromptAnswer::Cancel:
      EXPECT_EQ(Task("a")->GetNote(), (std::vector<std::string>{"old"}));
      EXPECT_EQ(FocusedName(), "a");
      EXPECT_EQ(Editor()->toPlainText(), "old typed");
      EXPECT_TRUE(FWindow->NoteController().NoteModified());
      EXPECT_TRUE(Apply()->isEnabled());
      break;
  }
  // Whatever the answer, text typed for "a" must not end up in the task moved to.
  EXPECT_EQ(Task("b")->GetNote(), (std::vector<std::string>{"note of b"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, NoteFocusChange,
                         ::testing::Values(TPromptAnswer::Yes, TPromptAnswer::No, TPromptAnswer::Cancel),
                         [](const ::testing::TestParamInfo<TPromptAnswer>& info) {
                           // These names become the last part of the test names; googletest
                           // requires them to be unique and made of letters, digits or
                           // underscores.
                           switch (info.param) {
                             case TPromptAnswer::Yes: return std::string("Yes");
                             case TPromptAnswer::No: return std::string("No");
                             default: return std::string("Cancel");
                           }
                         });

TEST_F(NotePanel, DeletingTheTaskAsksBeforeItGoes) {
  Open({"Home"}, {{"a", {"old"}}, {"b", {}}});
  ClickTask("a");
  TypeInNote(" typed");
  FPrompt->SetDefaultAnswer(true);  // the delete's own question and ours
  // "a" is already the focused task, so this click moves to no other task.
  ClickTask("a");
  QTest::keyClick(View().TreeView(), Qt::Key_Delete);
  EXPECT_EQ(Task("a"), nullptr);
  const auto asked = FPrompt->Texts(TKind::Confirmation);
  // The delete asks a question of its own as well, so the list is searched and not compared as a
  // whole.
  EXPECT_NE(std::find(asked.begin(), asked.end(), kQuestion), asked.end());
  EXPECT_FALSE(FWindow->NoteController().NoteModified());
  // Which note the panel shows next is left open; it only must not be the text of the deleted
  // task.
  EXPECT_NE(Editor()->toPlainText(), "old typed");
}

TEST_F(NotePanel, RefreshAndOtherChangesKeepTheTypingANoteWrittenElsewhereReplacesIt) {
  Open({"Home"}, {{"a", {"old"}}, {"b", {}}});
  ClickTask("a");
  TypeInNote(" typed");
  // With an interval of 1 ms, the 30 ms wait leaves time for the refresh to run. The normal
  // interval is then put back so that it does not disturb the later steps.
  FDm->RefreshTimer().setInterval(1);  // the 30-second refresh, now
  QTest::qWait(30);
  FDm->RefreshTimer().setInterval(30000);
  QTest::keyClick(View().TreeView(), Qt::Key_Space);  // Done toggled on the focused task
  ASSERT_TRUE(Task("a")->GetCompleted());
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(Editor()->toPlainText(), "old typed");
  EXPECT_TRUE(FWindow->NoteController().NoteModified());

  // The task editor wrote the note: the panel shows that one.
  Task("a")->SetNote({"from the editor"});
  Task("a")->SetRichNote({"from the editor"});
  // Toggling Done changed the task but not its note, and the typing stayed. Here the note itself
  // is different, so the typed text gives way without a question.
  Tasks().NotifyTaskChanged(Task("a"));
  EXPECT_EQ(Editor()->toPlainText(), "from the editor");
  EXPECT_FALSE(FWindow->NoteController().NoteModified());
  EXPECT_EQ(Questions(), 0);
}

TEST_F(NotePanel, ClosingTheWindowWritesThePendingNoteWithoutAsking) {
  // Covers both ways the window can go: with a close event, and by Stop alone.
  for (const bool byClose : {true, false}) {
    SCOPED_TRACE(byClose ? "closed" : "destroyed without a close event");
    Open({"Home"}, {{"a", {"old"}}});
    ClickTask("a");
    TypeInNote(" typed");
    if (byClose) {
      EXPECT_TRUE(FWindow->close());
    }
    Stop();
    EXPECT_EQ(Questions(), 0);
    EXPECT_EQ(NoteOnDisk(Home("tasks.plnx"), "a"), (std::vector<std::string>{"old typed"}));
  }
}

TEST_F(NotePanel, OpeningAnotherDatabaseAsksCancelStaysNoDropsYesWrites) {
  Make(Home("other.plnx"), {"Other"}, {{"x", {}}});
  Open({"Home"}, {{"a", {"old"}}});
  ClickTask("a");
  TypeInNote(" typed");
  // Goes through the Ctrl+O shortcut, so the whole path of the command is tested, including the
  // question about the note.
  auto openOther = [this] {
    AnswerFile(Home("other.plnx"));
    QTest::keyClick(FWindow.get(), Qt::Key_O, Qt::ControlModifier);
  };
  FPrompt->AnswerCancel();
  openOther();
  EXPECT_EQ(FDm->DatabaseFile(), Home("tasks.plnx"));
  EXPECT_EQ(Editor()->toPlainText(), "old typed");
  FPrompt->Answer(true);
  openOther();
  EXPECT_EQ(FDm->DatabaseFile(), Home("other.plnx"));
  // One question was cancelled and one answered with yes; the typed text was still pending for the
  // second.
  EXPECT_EQ(Questions(), 2);
  EXPECT_EQ(NoteOnDisk(Home("tasks.plnx"), "a"), (std::vector<std::string>{"old typed"}));
}

TEST_F(NotePanel, EditingTheTaskAsksFirstSoTheEditorShowsTheNoteAsSaved) {
  Open({"Home"}, {{"a", {"old"}}});
  ClickTask("a");
  TypeInNote(" typed");
  QString shown;
  Answer([&shown](QDialog& dialog) {
    // Any other dialog leaves "shown" empty, and the comparison below then fails.
    if (auto* task = dynamic_cast<TFrmTask*>(&dialog)) shown = task->eNote->toPlainText();
    // The editor is rejected, so the note checked afterwards can only have come from answering yes
    // to the question.
    return int(QDialog::Rejected);
  });
  FPrompt->Answer(true);
  ClickTask("a");  // back in the list: Enter edits the focused task
  QTest::keyClick(View().TreeView(), Qt::Key_Return);
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation), (std::vector<std::string>{kQuestion}));
  EXPECT_EQ(shown, "old typed");
  EXPECT_EQ(Task("a")->GetNote(), (std::vector<std::string>{"old typed"}));
  // Cancel leaves the editor closed and the typing in the panel.
  TypeInNote(" more");
  FPrompt->AnswerCancel();
  // Counted before the key press, because the editor shown earlier in the test is already part of
  // the number.
  const int dialogs = DialogsShown();
  ClickTask("a");
  QTest::keyClick(View().TreeView(), Qt::Key_Return);
  EXPECT_EQ(DialogsShown(), dialogs);
  EXPECT_EQ(Editor()->toPlainText(), "old typed more");
}
