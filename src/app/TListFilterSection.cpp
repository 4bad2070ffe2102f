/*
 * Keeps the grid's filter, the kernel's filter and the filters bar in step, and stores the grid's
 * conditions in the database file. Kernel changes reach the grid through Rebuild; a filter emptied
 * in the grid travels back as a reset. FRebuilding marks the grid changes made here, so they are
 * not taken for the user's.
 */
#include "TListFilterSection.h"

#include <QLabel>

#include "GridView.h"
#include "ITMFilter.h"
#include "Stream.h"
#include "TFiltersBar.h"
#include "TTMFacade.h"
#include "TaskGridFilter.h"

TListFilterSection::TListFilterSection(TGridView& view, TTMFacade& kernel, TFiltersBar& bar, QLabel& status)
    : FView(view), FKernel(kernel), FBar(bar), FStatus(status) {
  FKernel.GetFilter()->AddListener(this);
  connect(&FView, &TGridView::FilterChanged, this, &TListFilterSection::GridFilterChangedByUser);
}

TListFilterSection::~TListFilterSection() { Detach(); }

void TListFilterSection::Detach() {
  // The flag makes a second call harmless, such as the destructor's after an explicit Detach.
  if (!FAttached) return;
  FAttached = false;
  FKernel.GetFilter()->RemoveListener(this);
}

void TListFilterSection::Write(TStream* stream) {
  if (stream) TaskGridFilter::Write(*stream, FView);
}

void TListFilterSection::Read(TStream* stream, bool isCurrentVersion) {
  FRebuilding = true;
  // A stream already at its end holds no filter section, so the grid's filter is cleared as for
  // other versions.
  if (stream && isCurrentVersion && stream->Position() < stream->Size())
    TaskGridFilter::Read(*stream, FView);
  else
    FView.ClearFilter();
  FRebuilding = false;
  Rebuild();
}

void TListFilterSection::Rebuild() {
  FRebuilding = true;
  TaskGridFilter::Rebuild(FView, *FKernel.GetFilter(), FKernel.GetCategoryManager());
  FBar.Sync();
  FRebuilding = false;
}

void TListFilterSection::OnFilterChanged() { Rebuild(); }

void TListFilterSection::UpdateStatus() {
  // A filter kept in the file can hide most tasks: say that one is on and how
  // to show everything again.
  const bool on = FView.FilterActive() && !FView.Filter().IsEmpty();
  const QString text = on ? tr("Filter on: %1  -  Reset Filter (Ctrl+F9) shows all tasks").arg(FView.FilterText()) : QString();
  if (FStatus.text() != text) FStatus.setText(text);
  FStatus.setVisible(on);
}

void TListFilterSection::GridFilterChangedByUser() {
  // Only an emptied filter is passed on; other edits in the grid leave the kernel's filter as it
  // is.
  if (FRebuilding || !FView.Filter().IsEmpty()) return;
  FKernel.GetFilter()->Reset();
}
