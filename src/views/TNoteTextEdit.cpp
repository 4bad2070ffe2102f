/*
 * Reduces rich text before it enters a note. A paste with HTML passes through ReducedHtml, which
 * cuts out unwanted elements as text, parses the rest in a separate document, flattens tables,
 * drops object characters and writes HTML again; the result is inserted at the cursor.
 * ReduceDocument does just the table and object steps, for a document that is already loaded.
 * Plain text is inserted as it is.
 */
#include "TNoteTextEdit.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

namespace {
// A document that never loads anything named by the text it is given.
class TClosedDocument : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Elements whose content is never text of the note.
QString DropInertElements(QString html) {
  // The closing tag must repeat the opening name, and the shortest match is taken, across line
  // breaks: "a<style>p{}</style>b" becomes "ab".
  static const QRegularExpression inert(
      R"(<\s*(script|style|iframe|object|embed|svg|math|template|noscript|head)\b.*?<\s*/\s*\1\s*>)",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression single(R"(<\s*(img|input|link|meta|base|embed)\b[^>]*>)",
                                         QRegularExpression::CaseInsensitiveOption);
  // Paired elements go first, while their opening tags still mark where the content begins;
  // removing single tags first would leave the content of an embed element behind.
  html.remove(inert);
  html.remove(single);
  return html;
}

// The text of a table, row by row, cells separated by tabs.
QString TableText(QTextTable* table) {
  QString text;
  for (int row = 0; row < table->rows(); ++row) {
    if (row > 0) text += QChar::ParagraphSeparator;
    for (int column = 0; column < table->columns(); ++column) {
      const QTextTableCell cell = table->cellAt(row, column);
      // Each grid position of a spanned cell returns the same cell, so its text is taken just at
      // its top left position. A first row spanned by "A" above "B" and "C" gives "A", then "B", a
      // tab and "C".
      if (cell.column() != column || cell.row() != row) continue;  // spanned
      if (column > 0) text += '\t';
      QTextCursor c = cell.firstCursorPosition();
      c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      // Paragraph breaks inside a cell become spaces, so a table row stays one line.
      text += c.selectedText().replace(QChar::ParagraphSeparator, ' ');
    }
  }
  return text;
}

void FlattenTables(QTextDocument& document) {
  // Handles one table per pass and searches afresh, since each replacement changes the frames and
  // blocks being walked.
  for (;;) {
    QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
      if ((table = qobject_cast<QTextTable*>(frame))) break;
    if (!table) {
      // Nested frames: look one level deeper at a time.
      for (QTextBlock b = document.begin(); b.isValid() && !table; b = b.next()) {
        QTextCursor c(b);
        table = c.currentTable();
      }
    }
    if (!table) return;
    // Read before the removal below, which takes the table away.
    const QString text = TableText(table);
    QTextCursor c = table->firstCursorPosition();
    // One position further on each side takes in the table's own boundaries, so the table goes and
    // not just its cells' contents.
    c.setPosition(table->firstPosition() - 1);
    c.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.insertText(text, QTextCharFormat());
  }
}

void DropObjects(QTextDocument& document) {
  // Images and other objects are single replacement characters.
  QTextCursor c(&document);
  for (;;) {
    // The search resumes where the last character was removed and ends with a null cursor when
    // none is left.
    c = document.find(QString(QChar::ObjectReplacementCharacter), c);
    if (c.isNull()) return;
    c.removeSelectedText();
  }
}
}  // namespace

TNoteTextEdit::TNoteTextEdit(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(true);
  setTabChangesFocus(true);
}

void TNoteTextEdit::ReduceDocument(QTextDocument& document) {
  // Text taken out of cells can still hold object characters, so they are dropped after the
  // flattening.
  FlattenTables(document);
  DropObjects(document);
}

QString TNoteTextEdit::ReducedHtml(const QString& html) {
  TClosedDocument document;
  document.setHtml(DropInertElements(html));
  ReduceDocument(document);
  return document.toHtml();
}

bool TNoteTextEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source->hasText() || source->hasHtml();
}

void TNoteTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!source) return;
  QTextCursor cursor = textCursor();
  // When a source offers both forms, HTML wins, which keeps the formatting.
  if (source->hasHtml()) {
    cursor.insertFragment(QTextDocumentFragment::fromHtml(ReducedHtml(source->html())));
  } else if (source->hasText()) {
    cursor.insertText(source->text());
  } else {
    return;
  }
  // textCursor returned a copy, so the position after the insertion has to be set back.
  setTextCursor(cursor);
  ensureCursorVisible();
}

QVariant TNoteTextEdit::loadResource(int, const QUrl&) { return {}; }
