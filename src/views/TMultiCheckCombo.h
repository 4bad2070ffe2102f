#pragma once
// A drop-down of check boxes whose value is a states string: one character per
// item in item order, "1" checked and "0" unchecked. It shows the checked
// items separated by "," or, while none is checked, its empty-selection text.
#include <QComboBox>
#include <QStringList>

class QStandardItemModel;

class TMultiCheckCombo : public QComboBox {
  Q_OBJECT
 public:
  TMultiCheckCombo(const QStringList& items, const QString& emptyText, QWidget* parent = nullptr);

  QString States() const;
  // Characters other than "1" uncheck; missing ones too.
  void SetStates(const QString& states);
  bool IsItemChecked(int item) const;
  void SetItemChecked(int item, bool on);
  QString DisplayText() const;
  void showPopup() override;

 signals:
  void StatesChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStandardItemModel* FModel;
  QString FEmptyText;
  bool FPressedInList = false;
};
