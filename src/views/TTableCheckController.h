#pragma once
// Binds a check-list table to a table view and, optionally, to the drop-down
// field that hosts the view. In drop-down mode a double click or Enter on the
// table closes the drop-down and raises OnSelect; Esc closes it without.
#include <QAbstractItemView>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "TPopupEdit.h"

class TTableCheckData;
class TTableCheckDataSource;

class TTableCheckController : public QObject {
  Q_OBJECT
 public:
  explicit TTableCheckController(QObject* parent = nullptr);
  ~TTableCheckController() override;

  TTableCheckData* Data() const { return FData; }
  void SetData(TTableCheckData* data);
  TTableCheckDataSource& DataSource() { return *FSource; }
  QAbstractItemView* GridView() const { return FView; }
  // Shows the data source in the view and hooks its double click and keys.
  void SetGridView(QAbstractItemView* view);
  TPopupEdit* PopupEdit() const { return FPopupEdit; }
  void SetPopupEdit(TPopupEdit* edit) { FPopupEdit = edit; }

  // Raised after every edit coming from the grid.
  std::function<void(TTableCheckController&)> OnChanged;
  // Raised when a choice is confirmed in the drop-down.
  std::function<void(TTableCheckController&)> OnSelect;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Confirm();

  std::unique_ptr<TTableCheckDataSource> FSource;
  TTableCheckData* FData = nullptr;
  QPointer<QAbstractItemView> FView;
  QPointer<TPopupEdit> FPopupEdit;
};
