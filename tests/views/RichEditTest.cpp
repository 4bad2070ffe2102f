// The note editor with its formatting toolbar: the toolbar follows the
// selection, its commands change the selection, F5 puts the date and time in,
// what is pasted is reduced to what a note keeps, and the stored form reads
// back as it was written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

#include "Clock.h"
#include "FormatSettings.h"
#include "Moment.h"
#include "PinnedClock.h"
#include "TNoteEditor.h"
#include "TRichEditController.h"
#include "UserActions.h"

namespace {
// Tests drive a live, visible note editor through key presses and mouse clicks, then read the
// outcome from the text document, the toolbar's actions and boxes, and the clipboard. Positions
// count characters from the start of the text. MoveTo sets up a cursor or selection, Click runs a
// command on it, and FormatAt reads one character's format through a separate cursor, so that
// checking a result does not move the selection which the toolbar follows.
class RichEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor = std::make_unique<TNoteEditor>();
    Editor->resize(700, 300);
    Editor->show();
    // A failed ASSERT ends SetUp, and gtest then skips the test body, so no test runs with Edit
    // still unset.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
    Edit = Editor->Editor();
    Edit->setFocus();
  }
  QAction* Action(const char* name) { return Editor->findChild<QAction*>(name); }
  // A click on the action's toolbar button.
  void Click(const char* name) {
    auto* button = qobject_cast<QToolButton*>(Editor->ToolBar()->widgetForAction(Action(name)));
    // ASSERT returns from this helper only, so a missing button is reported by name while the
    // calling test goes on.
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Moves the cursor to a position by keys: Home of the document, then right.
  void MoveTo(int position, int select = 0) {
    // Ctrl+Home also drops an earlier selection. Shift then keeps the anchor in place: MoveTo(6,
    // 4) on "plain bold" selects positions 6 to 10, the word "bold", and leaves the cursor at its
    // end.
    QTest::keyClick(Edit, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < position; ++i) QTest::keyClick(Edit, Qt::Key_Right);
    for (int i = 0; i < select; ++i) QTest::keyClick(Edit, Qt::Key_Right, Qt::ShiftModifier);
  }
  QTextCharFormat FormatAt(int position) {
    QTextCursor c(Edit->document());
    // A cursor reports the format of the character before it, hence the + 1: FormatAt(7) places it
    // at 8 and reads character 7, the "o" of "bold".
    c.setPosition(position + 1);
    return c.charFormat();
  }
  std::unique_ptr<TNoteEditor> Editor;
  QTextEdit* Edit = nullptr;
};
}  // namespace

TEST_F(RichEdit, ToolbarCommandsChangeTheSelectionAndFollowTheCursor) {
  QTest::keyClicks(Edit, "plain bold");
  MoveTo(6, 4);
  Click("Action_Bold");
  EXPECT_EQ(FormatAt(7).fontWeight(), QFont::Bold);
  EXPECT_NE(FormatAt(2).fontWeight(), QFont::Bold);
  Click("Action_Italic");
  Click("Action_Underline");
  EXPECT_TRUE(FormatAt(7).fontItalic());
  EXPECT_TRUE(FormatAt(7).fontUnderline());

  // The toolbar shows what is under the cursor, wherever it moves.
  MoveTo(8);
  EXPECT_TRUE(Action("Action_Bold")->isChecked());
  EXPECT_TRUE(Action("Action_Italic")->isChecked());
  EXPECT_TRUE(Action("Action_Underline")->isChecked());
  MoveTo(2);
  EXPECT_FALSE(Action("Action_Bold")->isChecked());
  EXPECT_FALSE(Action("Action_Italic")->isChecked());
  EXPECT_FALSE(Action("Action_Underline")->isChecked());

  // Size up twice on the bold word; the size box shows it when the cursor is there.
  auto* size = Editor->findChild<QComboBox*>("FontSizeCombo");
  // Read while the cursor stands in the untouched word "plain", so it is the base size that both
  // later comparisons rely on.
  const double before = Editor->Controller()->SelectionSize();
  MoveTo(6, 4);
  Click("Action_FontSizeUp");
  Click("Action_FontSizeUp");
  MoveTo(8);
  EXPECT_DOUBLE_EQ(Editor->Controller()->SelectionSize(), before + 2);
  EXPECT_EQ(size->currentText(), QString::number(before + 2));
  MoveTo(2);
  EXPECT_EQ(size->currentText(), QString::number(before));

  // Alignment and bullets are the paragraph's.
  Click("Action_AlignCenter");
  // The alignment is a set of flags that may hold a vertical part too, so the horizontal bit is
  // tested instead of comparing the whole value.
  EXPECT_TRUE(Edit->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(Action("Action_AlignCenter")->isChecked());
  EXPECT_FALSE(Action("Action_AlignLeft")->isChecked());
  Click("Action_AlignRight");
  EXPECT_TRUE(Action("Action_AlignRight")->isChecked());
  EXPECT_FALSE(Action("Action_AlignCenter")->isChecked());
  Click("Action_Bullets");
  // currentList() is null when the paragraph belongs to no list, which is how the second click is
  // seen to have taken the bullets off.
  EXPECT_TRUE(Edit->textCursor().currentList());
  EXPECT_TRUE(Action("Action_Bullets")->isChecked());
  Click("Action_Bullets");
  EXPECT_FALSE(Edit->textCursor().currentList());
  EXPECT_FALSE(Action("Action_Bullets")->isChecked());
}

TEST_F(RichEdit, BoldTurnedOffAfterAWordLeavesTheWordBold) {
  // Bold on, a word, bold off, more words: the word typed stays bold.
  Click("Action_Bold");
  QTest::keyClicks(Edit, "bold");
  Click("Action_Bold");
  QTest::keyClicks(Edit, " words");
  EXPECT_EQ(FormatAt(0).fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatAt(3).fontWeight(), QFont::Bold);
  EXPECT_NE(FormatAt(6).fontWeight(), QFont::Bold);
}

TEST_F(RichEdit, BoxesSetFontAndColourOfTheSelection) {
  QTest::keyClicks(Edit, "word");
  MoveTo(0, 4);
  auto* colour = Editor->findChild<QComboBox*>("ColorCombo");
  ASSERT_GE(colour->findText("Red"), 0);
  colour->setFocus();
  QTest::keyClick(colour, Qt::Key_R);  // chosen by its first letter
  EXPECT_EQ(colour->currentText(), "Red");
  EXPECT_EQ(FormatAt(1).foreground().color(), QColor(Qt::red));
  QTest::keyClicks(Edit, " more");
  UserActions::Choose(colour, 0);
  MoveTo(2);
  EXPECT_EQ(colour->currentText(), "Red");
}

// One click takes a point off, 3 to 2, but a size already under two points stays as it is: 1
// remains 1 and never reaches 0.
TEST_F(RichEdit, FontSizeDownStopsBelowTwoPoints) {
  QTest::keyClicks(Edit, "tiny");
  MoveTo(0, 4);
  // The selection at `size` points, then "Font Size Down" clicked.
  for (const auto& [size, after] : {std::pair{1.0, 1.0}, std::pair{3.0, 2.0}}) {
    QTextCharFormat format;
    format.setFontPointSize(size);
    // textCursor() returns a copy, yet merging a format through it still edits the shared
    // document. The second merge goes through the edit itself, so its current format carries the
    // new size as well.
    Edit->textCursor().mergeCharFormat(format);
    Edit->mergeCurrentCharFormat(format);
    Click("Action_FontSizeDown");
    EXPECT_DOUBLE_EQ(FormatAt(1).fontPointSize(), after) << size;
  }
}

TEST_F(RichEdit, F5PutsTheDateAndTimeAtTheCursorCtrlF5DoesNot) {
  // The clock has to stay pinned until the keys are sent: the expected stamp is built here and the
  // editor builds its own later, and both must see the same second.
  TPinnedClock clock(EncodeDate(2026, 3, 14) + EncodeTime(9, 26, 53, 0));
  const QString stamp = QString::fromStdString(Format::ShortDate(Clock::Now()) + " " + Format::LongTime(Clock::Now()));
  QTest::keyClicks(Edit, "at ");
  QTest::keyClick(Edit, Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(Edit->toPlainText(), "at ");
  QTest::keyClick(Edit, Qt::Key_F5);
  EXPECT_EQ(Edit->toPlainText(), "at " + stamp);
  // F5 leaves the stamp on the clipboard too, so whatever was there before is replaced.
  EXPECT_EQ(QApplication::clipboard()->text(), stamp);
}

TEST_F(RichEdit, PasteKeepsFormattedTextAndDropsScriptsImagesAndTables) {
  auto* data = new QMimeData;
  data->setHtml(
      "<html><head><style>p{color:red}</style><script>alert('x')</script></head><body>"
      "<p><b>Bold</b> text<img src=\"http://127.0.0.1:1/x.png\"></p>"
      "<script type=\"text/javascript\">document.write('evil')</script>"
      "<table><tr><td>a1</td><td>b1</td></tr><tr><td>a2</td><td>b2</td></tr></table>"
      "<ul><li>item</li></ul><iframe src=\"http://127.0.0.1:1/\">frame</iframe></body></html>");
  data->setText("Bold text");  // as another program copies it
  QApplication::clipboard()->setMimeData(data);
  QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
  const QString text = Edit->toPlainText();
  EXPECT_TRUE(text.startsWith("Bold text")) << text.toStdString();
  EXPECT_FALSE(text.contains("alert")) << text.toStdString();
  EXPECT_FALSE(text.contains("evil")) << text.toStdString();
  EXPECT_FALSE(text.contains("frame")) << text.toStdString();
  EXPECT_FALSE(text.contains(QChar::ObjectReplacementCharacter));
  EXPECT_TRUE(text.contains("a1\tb1\na2\tb2")) << text.toStdString();
  EXPECT_TRUE(text.contains("item"));
  const QString html = Edit->toHtml();
  EXPECT_FALSE(html.contains("<img")) << html.toStdString();
  EXPECT_FALSE(html.contains("<table")) << html.toStdString();
  EXPECT_EQ(FormatAt(1).fontWeight(), QFont::Bold);
}

TEST_F(RichEdit, StoredLinesReadBackAsWritten) {
  QTest::keyClicks(Edit, "first");
  MoveTo(0, 5);
  Click("Action_Bold");
  // "first" is still selected. Moving to the end drops the selection, as Return would otherwise
  // replace the word.
  QTest::keyClick(Edit, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(Edit, Qt::Key_Return);
  QTest::keyClicks(Edit, "second line");
  const auto rich = TNoteEditor::RichLines(Edit);
  const auto plain = TNoteEditor::PlainLines(Edit);
  EXPECT_EQ(plain, (std::vector<std::string>{"first", "second line"}));
  QTextEdit other;
  TNoteEditor::LoadRichLines(&other, rich);
  // The stored forms are compared, so formatting lost in loading would show up here even if the
  // text survived.
  EXPECT_EQ(TNoteEditor::RichLines(&other), rich);
  EXPECT_EQ(TNoteEditor::PlainLines(&other), plain);
  // Plain lines of an old file load as text, never as markup.
  TNoteEditor::LoadRichLines(&other, {"a < b", "c"});
  // Exact equality also shows that loading replaces the two lines the edit held before instead of
  // adding to them.
  EXPECT_EQ(other.toPlainText(), "a < b\nc");
}

// Without a selection a toggle sets the format of what is typed next, as in
// a word processor; the word at the cursor keeps its format.
TEST_F(RichEdit, ToggleWithoutSelectionFormatsWhatIsTypedNext) {
  const struct {
    QKeySequence::StandardKey Key;
    bool (*On)(const QTextCharFormat&);
  } toggles[] = {
      {QKeySequence::Bold, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
      {QKeySequence::Italic, [](const QTextCharFormat& f) { return f.fontItalic(); }},
      {QKeySequence::Underline, [](const QTextCharFormat& f) { return f.fontUnderline(); }}};
  for (const auto& toggle : toggles) {
    Edit->clear();
    Edit->setCurrentCharFormat(QTextCharFormat());
    QTest::keyClicks(Edit, "plain ");
    QTest::keySequence(Edit, toggle.Key);
    QTest::keyClicks(Edit, "bold");
    QTest::keySequence(Edit, toggle.Key);
    QTest::keyClicks(Edit, " after");
    ASSERT_EQ(Edit->toPlainText(), "plain bold after");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(toggle.On(FormatAt(i)), i >= 6 && i < 10) << i;
    // In the middle of a word with nothing selected: the word stays as it is.
    MoveTo(2);
    QTest::keySequence(Edit, toggle.Key);
    EXPECT_FALSE(toggle.On(FormatAt(1)));
    EXPECT_FALSE(toggle.On(FormatAt(3)));
  }
}
