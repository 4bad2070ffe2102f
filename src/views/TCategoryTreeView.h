#pragma once
// The tree control the category tree controller drives: column 0 the name
// (the category identifier kept under IdentifierRole), column 1 the hidden
// index among siblings (siblings are kept sorted by it), and in the
// navigation tree "UnDone" and "Total" counts. Nothing is edited in place.
#include <QTreeWidget>

class TCategoryTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  static constexpr int IdentifierRole = Qt::UserRole + 1;
  static constexpr int ColName = 0;
  static constexpr int ColIndex = 1;
  static constexpr int ColUndone = 2;
  static constexpr int ColTotal = 3;

  // Four columns for the navigation tree, two (no headers) for a picker.
  explicit TCategoryTreeView(int columns, QWidget* parent = nullptr);

  QTreeWidgetItem* ItemAt(const QPoint& viewportPos) const { return itemAt(viewportPos); }

 protected:
  // Typing searches every category, collapsed ones too, and opens the way to it.
  void keyboardSearch(const QString& search) override;

 private:
  QString FSearch;
  qint64 FLastKey = 0;
};
