#pragma once
// The field chooser (hidden columns, dragged back to the header or shown with
// a double-click) and the value drop-down of a column's filter.
#include <QDialog>
#include <QFrame>
#include <QListWidget>

class IGridHost;

class TGridFieldList : public QListWidget {
  Q_OBJECT
 public:
  TGridFieldList(IGridHost& grid, QWidget* parent);

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  IGridHost& FGrid;
};

class TGridFieldChooser : public QDialog {
  Q_OBJECT
 public:
  explicit TGridFieldChooser(IGridHost& grid);
  void Refill();  // one entry per hidden column that may be customised
  QListWidget* List() const { return FList; }

 private:
  IGridHost& FGrid;
  TGridFieldList* FList;
};

// "(All)", "(Blanks)", "(NonBlanks)" and the column's values. A click picks
// one value; Ctrl+click adds or removes a value (the values are combined with OR).
class TGridFilterPopup : public QFrame {
  Q_OBJECT
 public:
  TGridFilterPopup(IGridHost& grid, int column);
  QListWidget* List() const { return FList; }
  void Choose(int row, bool toggle);  // what a click on an entry does

 private:
  IGridHost& FGrid;
  int FColumn;
  QListWidget* FList;
};
