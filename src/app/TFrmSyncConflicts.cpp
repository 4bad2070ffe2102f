/*
 * Shows the sync's conflict list as a read-only table and hands the user's choice back to the sync
 * by row number. Fill copies the list row by row, so a table row is also an index into the list.
 * It runs once at construction and again at each change notice, after which UpdateButtons matches
 * the buttons to the selection and the list. The buttons never touch the table themselves; they
 * call the sync.
 */
#include "TFrmSyncConflicts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "SyncEngine.h"

namespace {
QString Text(const std::string& s) { return QString::fromStdString(s); }
// A value as the user typed it: iCalendar's escapes undone.
QString Value(const std::string& s) {
  // A backslash is dropped and the character after it kept, except that an escaped n becomes " / "
  // so the cell stays on one line: "Milk\, eggs\nBread" turns into "Milk, eggs / Bread". A
  // backslash at the very end has nothing to escape and is kept.
  QString out;
  const QString in = Text(s);
  for (int i = 0; i < in.size(); ++i) {
    if (in[i] == '\\' && i + 1 < in.size()) {
      const QChar next = in[++i];
      out += next == 'n' || next == 'N' ? QString(" / ") : QString(next);
    } else {
      out += in[i];
    }
  }
  return out;
}
}  // namespace

TFrmSyncConflicts::TFrmSyncConflicts(ISyncConflicts& sync, QWidget* parent) : QDialog(parent), FSync(sync) {
  setObjectName("FrmSyncConflicts");
  setWindowTitle(tr("Sync conflicts"));
  setModal(false);
  resize(820, 320);
  auto* layout = new QVBoxLayout(this);
  auto* about = new QLabel(tr("These fields were changed here and elsewhere before a sync. The newer value was kept."), this);
  about->setWordWrap(true);
  layout->addWidget(about);
  FTable = new QTableWidget(0, 5, this);
  FTable->setObjectName("ConflictList");
  FTable->setAccessibleName(tr("Sync conflicts"));
  FTable->setHorizontalHeaderLabels({tr("Task"), tr("Field"), tr("Value kept"), tr("Other value"), tr("Other value came from")});
  FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTable->setSelectionMode(QAbstractItemView::SingleSelection);
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->horizontalHeader()->setStretchLastSection(true);
  FTable->verticalHeader()->hide();
  layout->addWidget(FTable);
  auto* buttons = new QDialogButtonBox(this);
  FTake = buttons->addButton(tr("&Take Other Value"), QDialogButtonBox::ActionRole);
  FTake->setObjectName("TakeOther");
  FClear = buttons->addButton(tr("C&lear List"), QDialogButtonBox::ActionRole);
  FClear->setObjectName("ClearConflicts");
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setObjectName("Close");
  close->setText(tr("&Close"));
  layout->addWidget(buttons);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // The row is read at the moment of the click, so it refers to the list as last filled in.
  connect(FTake, &QPushButton::clicked, this, [this] { FSync.TakeOther(FTable->currentRow()); });
  connect(FClear, &QPushButton::clicked, this, [this] { FSync.ClearConflicts(); });
  connect(FTable, &QTableWidget::itemSelectionChanged, this, &TFrmSyncConflicts::UpdateButtons);
  FSync.WhenConflictsChange(this, [this] { Fill(); });
  Fill();
}

void TFrmSyncConflicts::Fill() {
  const std::vector<TSyncConflict>& list = FSync.Conflicts();
  FTable->setRowCount(static_cast<int>(list.size()));
  for (int row = 0; row < static_cast<int>(list.size()); ++row) {
    const TSyncConflict& c = list[row];
    const QStringList cells = {Text(c.Task), Text(c.Field), Value(c.Kept), Value(c.Other), Text(c.Source)};
    for (int column = 0; column < cells.size(); ++column) FTable->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  FTable->resizeColumnsToContents();
  // A current row that survived the refill is left alone; only without one is the first row
  // picked.
  if (!list.empty() && FTable->currentRow() < 0) FTable->selectRow(0);
  UpdateButtons();
}

void TFrmSyncConflicts::UpdateButtons() {
  // The row is checked against the list too, because the selection can change while Fill is still
  // resizing the table to a new list.
  FTake->setEnabled(FTable->currentRow() >= 0 && FTable->currentRow() < static_cast<int>(FSync.Conflicts().size()));
  FClear->setEnabled(!FSync.Conflicts().empty());
}
