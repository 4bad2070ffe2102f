/*
 * Turns a combo box into a multiple-choice list by keeping a check state on each model item and
 * filtering the events of the popup's view. Clicks, the Space key and SetStates all go through
 * SetItemChecked, which refreshes the tooltip and the painted text and emits StatesChanged. The
 * combo's own current item plays no part in the value.
 */
#include "TMultiCheckCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

TMultiCheckCombo::TMultiCheckCombo(const QStringList& items, const QString& emptyText, QWidget* parent)
    : QComboBox(parent), FModel(new QStandardItemModel(this)), FEmptyText(emptyText) {
  for (const QString& text : items) {
    auto* item = new QStandardItem(text);
    // Leaving out the selectable flag means a row can be ticked but not chosen as the current
    // item.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    FModel->appendRow(item);
  }
  setModel(FModel);
  // Both filters are needed: mouse events arrive at the viewport, key presses at the view itself.
  view()->viewport()->installEventFilter(this);
  view()->installEventFilter(this);
  setMinimumContentsLength(14);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

bool TMultiCheckCombo::IsItemChecked(int item) const {
  const QStandardItem* i = FModel->item(item);
  return i && i->checkState() == Qt::Checked;
}

void TMultiCheckCombo::SetItemChecked(int item, bool on) {
  QStandardItem* i = FModel->item(item);
  // A row outside the model gives a null item and is ignored, and an unchanged state emits no
  // signal.
  if (!i || IsItemChecked(item) == on) return;
  i->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  setToolTip(DisplayText());
  update();
  emit StatesChanged();
}

QString TMultiCheckCombo::States() const {
  QString states;
  for (int i = 0; i < FModel->rowCount(); ++i) states += IsItemChecked(i) ? '1' : '0';
  return states;
}

void TMultiCheckCombo::SetStates(const QString& states) {
  // With four items, "101" gives checked, unchecked, checked, unchecked. StatesChanged is emitted
  // once per item that changes, not once per call.
  for (int i = 0; i < FModel->rowCount(); ++i) SetItemChecked(i, i < states.size() && states[i] == '1');
}

QString TMultiCheckCombo::DisplayText() const {
  QStringList checked;
  for (int i = 0; i < FModel->rowCount(); ++i)
    if (IsItemChecked(i)) checked << FModel->item(i)->text();
  return checked.isEmpty() ? FEmptyText : checked.join(',');
}

void TMultiCheckCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Replaces the current item's text, which the base class would draw, with the checked items.
  option.currentText = DisplayText();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TMultiCheckCombo::showPopup() {
  FPressedInList = false;
  QComboBox::showPopup();
}

bool TMultiCheckCombo::eventFilter(QObject* watched, QEvent* event) {
  // Only a click made inside the open list toggles: the release of the click
  // that opened the list, or of a drag from the box into it, toggles nothing.
  if (watched == view()->viewport() && event->type() == QEvent::MouseButtonPress) FPressedInList = true;
  if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
    if (!FPressedInList) return true;
    FPressedInList = false;
    const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (index.isValid()) {
      SetItemChecked(index.row(), !IsItemChecked(index.row()));
      // Consumed: the list stays open for more clicks.
      return true;
    }
  }
  if (watched == view() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Consumed even without a current row, so the combo box's own key handling does not see Space.
    if (key == Qt::Key_Space) {
      const int row = view()->currentIndex().row();
      if (row >= 0) SetItemChecked(row, !IsItemChecked(row));
      return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}
