/*
 * Builds a resource check list, one table in a panel without margins, and offers its look and
 * column layout as static helpers for other tables. SetUpTable works on a table that has no model
 * yet; FitColumns comes after the model, because it arranges columns that exist.
 */
#include "TFrmSelectResource.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

TFrmSelectResource::TFrmSelectResource(QWidget* parent) : QWidget(parent) {
  setObjectName("FrmSelectResource");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  FMain = new QWidget(this);
  FMain->setObjectName("pMain");
  outer->addWidget(FMain);
  auto* layout = new QVBoxLayout(FMain);
  layout->setContentsMargins(0, 0, 0, 0);
  FTable = new QTableView(FMain);
  FTable->setObjectName("GridResourceTableView");
  FTable->setAccessibleName(tr("Resources"));

  SetUpTable(FTable);
  layout->addWidget(FTable);
}

// The empty first caption stands over the check column.
QStringList TFrmSelectResource::Captions() { return {QString(), tr("Name"), tr("EMail"), tr("Job Tiltle")}; }

void TFrmSelectResource::SetUpTable(QTableView* table) {
  table->setShowGrid(false);
  table->setSortingEnabled(false);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  QHeaderView* header = table->horizontalHeader();
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setSectionsMovable(false);
  header->setStretchLastSection(true);
  header->setMinimumSectionSize(15);
  table->setMinimumWidth(320);
}

void TFrmSelectResource::FitColumns(QTableView* table) {
  QHeaderView* header = table->horizontalHeader();
  // A header without columns has no section 0 to set.
  if (header->count() == 0) return;
  // Stretch goes to all columns first, then column 0 is taken out of it and fixed at 24 pixels.
  // Columns from 4 on are hidden, which leaves the check box and three texts.
  header->setSectionResizeMode(QHeaderView::Stretch);
  header->setSectionResizeMode(0, QHeaderView::Fixed);
  header->resizeSection(0, 24);
  for (int i = 4; i < header->count(); ++i) table->setColumnHidden(i, true);
}
