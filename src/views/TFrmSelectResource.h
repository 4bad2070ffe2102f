#pragma once
// The resource picker: a check-list table of resources ("Name", "EMail",
// "Job Tiltle" after the check box). Its main panel serves as the content of
// the reminder e-mail drop-down and its table as the "Resources" page grid.
#include <QWidget>

class QTableView;

class TFrmSelectResource : public QWidget {
  Q_OBJECT
 public:
  explicit TFrmSelectResource(QWidget* parent = nullptr);

  QWidget* MainPanel() const { return FMain; }
  QTableView* GridResourceTableView() const { return FTable; }

  // Sets up a table view as a resource check list (used for every such grid).
  static void SetUpTable(QTableView* table);
  static QStringList Captions();
  // After the model is set: a narrow check column, the text columns fill the width.
  static void FitColumns(QTableView* table);

 private:
  QWidget* FMain;
  QTableView* FTable;
};
