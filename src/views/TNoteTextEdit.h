#pragma once
// The text box of a note. What is pasted or dropped into it is reduced to
// what a note keeps: text with character and paragraph formatting and lists.
// Scripts, styles, images and other embedded objects are dropped, tables
// become tab-separated lines, and nothing is ever fetched from elsewhere.
#include <QTextEdit>

class QTextDocument;

class TNoteTextEdit : public QTextEdit {
  Q_OBJECT
 public:
  explicit TNoteTextEdit(QWidget* parent = nullptr);

  // Reduces a document in place as a paste is reduced.
  static void ReduceDocument(QTextDocument& document);
  // The HTML of a paste, reduced.
  static QString ReducedHtml(const QString& html);

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  QVariant loadResource(int type, const QUrl& name) override;
};
