/*
 * Links a grid view, a combo box and the stored column layouts. Grid state goes into a layout
 * through CaptureInto and comes back through Apply; RefreshSelector fills the combo box and ends
 * in Sync, which selects the current layout and applies it. A user's pick enters at Choose, a
 * change of current layout made elsewhere at CurrentChanged. FQuiet mutes CurrentChanged while the
 * controller changes layouts itself, and FSyncing stops Sync from entering itself. FChanged says
 * the grid has changes not yet stored, while FMarked only records the mark shown in the selector.
 */
#include "TTMColumnLayoutController.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "ColumnLayouts.h"
#include "GridView.h"
#include "ITMKernel.h"
#include "TFrmInputText.h"
#include "UserPrompt.h"

namespace {
std::string ToStd(const QString& s) { return s.toStdString(); }
QString FromStd(const std::string& s) { return QString::fromStdString(s); }

// Stored sort lines are "position=order", order 1 ascending, 2 descending.
bool ParseSortLine(const std::string& line, int& position, TGridSortOrder& order) {
  // "2=1" gives position 2 ascending, and spaces around either number are accepted. "2=5" is
  // refused, but position has been written by then, so the outputs count only when the result is
  // true.
  const QStringList parts = FromStd(line).split('=');
  if (parts.size() != 2) return false;
  bool okPosition = false, okOrder = false;
  position = parts[0].trimmed().toInt(&okPosition);
  const int value = parts[1].trimmed().toInt(&okOrder);
  if (!okPosition || !okOrder) return false;
  if (value == int(TGridSortOrder::Ascending)) order = TGridSortOrder::Ascending;
  else if (value == int(TGridSortOrder::Descending)) order = TGridSortOrder::Descending;
  else return false;
  return true;
}
}  // namespace

TTMColumnLayoutController::TTMColumnLayoutController(QObject* parent) : QObject(parent) {}

// The callback set in SetLayouts captures this, so it has to be emptied here. Both pointers are
// raw: the kernel and the layouts must still exist at this point unless they were set to null
// before.
TTMColumnLayoutController::~TTMColumnLayoutController() {
  if (FKernel) FKernel->RemoveListener(this);
  if (FLayouts) FLayouts->OnCurrentChanged = nullptr;
}

// The list has a single callback slot, so the old list is released before the new one is taken.
// The selector is not refilled here; that waits for RefreshSelector.
void TTMColumnLayoutController::SetLayouts(TSTColumnListList* layouts) {
  if (FLayouts) FLayouts->OnCurrentChanged = nullptr;
  FLayouts = layouts;
  if (FLayouts) FLayouts->OnCurrentChanged = [this](int32_t kind, TSTColumnList*) { CurrentChanged(kind); };
}

void TTMColumnLayoutController::SetSelector(QComboBox* selector) {
  if (FSelector) disconnect(FSelector, nullptr, this, nullptr);
  FSelector = selector;
  // Only the user's choice counts: filling and syncing the list are silent.
  if (FSelector) connect(FSelector, &QComboBox::activated, this, &TTMColumnLayoutController::Choose);
}

void TTMColumnLayoutController::RegisterKernelListener(ITMKernel* kernel) {
  if (FKernel) FKernel->RemoveListener(this);
  FKernel = kernel;
  if (FKernel) FKernel->AddListener(this);
}

void TTMColumnLayoutController::OnAfterLoad(TStream*, bool) {
  // RefreshSelector leaves FChanged alone, so it is reset here; otherwise the next save would
  // store the grid as if the user had changed it since the load.
  FChanged = false;
  RefreshSelector();
}

// ---- capture and apply ---------------------------------------------------------------

void TTMColumnLayoutController::CaptureInto(TSTColumnList& layout) const {
  // Without a grid the layout keeps its old content, because this test comes before anything is
  // cleared.
  if (!FGridView) return;
  const TGridLayoutState state = FGridView->CaptureState();
  layout.ClearColumns();
  for (const TGridColumnState& c : state.Columns) {
    TSTColumn* column = layout.AddColumn();
    column->SetName(ToStd(c.Name));
    column->SetWidth(c.Width);
    column->SetVisible(c.Visible);
    column->SetGroupIndex(c.GroupIndex);
  }
  // Sorting is rewritten from scratch in the form ParseSortLine reads: position 3 descending is
  // stored as "3=2".
  layout.Sorting().clear();
  for (const auto& [position, order] : state.Sorting)
    layout.Sorting().push_back(std::to_string(position) + "=" + std::to_string(int(order)));
}

// The index counts only layouts of the current view kind, which is also the order of the
// selector's entries. An unreadable sort line is skipped and the rest of the layout still applies.
void TTMColumnLayoutController::Apply(int index) {
  if (!FLayouts || !FGridView) return;
  const TSTColumnList* layout = FLayouts->LayoutOfKind(FViewKind, index);
  if (!layout) return;
  TGridLayoutState state;
  for (int i = 0; i < layout->Count(); ++i) {
    const TSTColumn* c = layout->GetColumn(i);
    state.Columns.push_back({FromStd(c->GetName()), c->GetWidth(), c->GetVisible(), c->GetGroupIndex()});
  }
  for (const std::string& line : layout->GetSorting()) {
    int position = 0;
    TGridSortOrder order = TGridSortOrder::None;
    if (ParseSortLine(line, position, order)) state.Sorting.emplace_back(position, order);
  }
  FGridView->ApplyState(state);
}

// ---- selector --------------------------------------------------------------------------

TSTColumnList* TTMColumnLayoutController::AddCaptured(const QString& name) {
  // Callers must have checked FLayouts and hold FQuiet while adding. Null means the list did not
  // add a layout, and then nothing is captured.
  TSTColumnList* layout = FLayouts->AddLayout(ToStd(name));
  if (!layout) return nullptr;
  layout->SetViewKind(FViewKind);
  CaptureInto(*layout);
  return layout;
}

// Picks the element of FDefaultRefusalShown: 1 for the resource grid, 0 for every other kind, so
// the index stays within the array of two.
int TTMColumnLayoutController::RefusalSlot() const { return FViewKind == TSTColumnList::ResourceGrid ? 1 : 0; }

void TTMColumnLayoutController::SetChanged(bool changed) {
  FChanged = changed;
  ShowMark(changed);
}

void TTMColumnLayoutController::ShowMark(bool marked) {
  FMarked = marked;
  if (!FSelector || !FLayouts) return;
  const int index = FSelector->currentIndex();
  const TSTColumnList* layout = index >= 0 ? FLayouts->LayoutOfKind(FViewKind, index) : nullptr;
  if (!layout) return;
  // The text is built from the layout's stored name, not from the entry's present text, so marking
  // twice gives "Plan *" and not "Plan * *".
  const QString text = FromStd(layout->GetName()) + (marked ? ModifiedMark : "");
  if (FSelector->itemText(index) != text) FSelector->setItemText(index, text);
}

void TTMColumnLayoutController::RefreshSelector() {
  if (!FSelector || !FLayouts || !FGridView) return;
  // The refill below uses plain names, so the mark disappears with the old entries. FChanged is
  // left as it is; callers that need it reset do so themselves.
  FMarked = false;
  const QSignalBlocker block(FSelector);
  if (FLayouts->CountOfKind(FViewKind) == 0) {
    // The default layout is made under its name in the user's language; from
    // then on it is the user's, like any layout saved by name.
    const QString name = FViewKind == TSTColumnList::ResourceGrid ? tr("Default Resource View Layout")
                                                                 : tr("Default Task View Layout");
    // A layout of the other kind may hold the name: the default is then not
    // made, and the user is told so once.
    if (!FLayouts->FindByName(ToStd(name))) {
      // The selector still holds its old entries here, so a Sync set off by SetCurrent would work
      // on a stale list. The Sync at the end does that work once.
      FQuiet = true;
      if (TSTColumnList* layout = AddCaptured(name)) FLayouts->SetCurrent(FViewKind, layout);
      FQuiet = false;
    } else if (!FDefaultRefusalShown[RefusalSlot()]) {
      FDefaultRefusalShown[RefusalSlot()] = true;
      Prompt::Error(ToStd(tr("Layout with name '%1' already exists on another View.").arg(name)));
    }
  } else {
    // Once the kind has a layout again, a later refusal of the default is reported anew.
    FDefaultRefusalShown[RefusalSlot()] = false;
  }
  FSelector->clear();
  for (int i = 0; i < FLayouts->CountOfKind(FViewKind); ++i)
    FSelector->addItem(FromStd(FLayouts->LayoutOfKind(FViewKind, i)->GetName()));
  Sync();
}

void TTMColumnLayoutController::Sync() {
  // GetCurrent may itself choose a current layout and report it, which would lead back here
  // through CurrentChanged; FSyncing ends that loop.
  if (FSyncing || !FSelector || !FLayouts) return;
  FSyncing = true;
  TSTColumnList* current = FLayouts->GetCurrent(FViewKind);
  const int index = current ? FLayouts->IndexInKind(current, FViewKind) : -1;
  {
    const QSignalBlocker block(FSelector);
    // An index of -1 clears the selection, and the grid then keeps its present columns.
    FSelector->setCurrentIndex(index);
  }
  if (index >= 0) Apply(index);
  FSyncing = false;
}

void TTMColumnLayoutController::CurrentChanged(int kind) {
  // An empty selector has not been filled yet; RefreshSelector will sync it when it is.
  if (FQuiet || kind != FViewKind || !FSelector || FSelector->count() == 0) return;
  Sync();
}

void TTMColumnLayoutController::Choose(int index) {
  if (!FLayouts || index < 0) return;
  TSTColumnList* layout = FLayouts->LayoutOfKind(FViewKind, index);
  if (!layout) return;
  // Setting the layout that is already current cannot be relied on to report a change, so it is
  // applied directly. For another layout, the change report reaches Apply through CurrentChanged
  // and Sync.
  if (FLayouts->PeekCurrent(FViewKind) == layout) Apply(index);  // chosen again: back to the stored state
  else FLayouts->SetCurrent(FViewKind, layout);
  SetChanged(false);
}

// ---- commands ---------------------------------------------------------------------------

bool TTMColumnLayoutController::CanSaveAs() const { return FSelector && FGridView && FLayouts; }

bool TTMColumnLayoutController::CanDeleteCurrent() const {
  return CanSaveAs() && FSelector->currentIndex() >= 0 && FLayouts->CountOfKind(FViewKind) > 1;
}

void TTMColumnLayoutController::SaveAs() {
  if (!CanSaveAs()) return;
  const TSTColumnList* current = FLayouts->PeekCurrent(FViewKind);
  // The current layout's name is proposed, so accepting it leads to the replace question. With no
  // current layout and a Count() of 3 the proposal is "ColumnLayout3".
  QString name = current ? FromStd(current->GetName()) : QString("ColumnLayout%1").arg(FLayouts->Count());
  const QString caption = name;
  if (InputText(FOwner, name, caption, tr("&Name:"))) SaveUnderName(name);
}

void TTMColumnLayoutController::SaveUnderName(const QString& name) {
  if (!CanSaveAs() || name.isEmpty()) return;
  TSTColumnList* layout = FLayouts->FindByName(ToStd(name));
  // FindByName searches across view kinds, so a name held by the other kind is refused rather than
  // replaced.
  if (layout && layout->GetViewKind() != FViewKind) {
    Prompt::Error(ToStd(tr("Layout with name '%1' already exists on another View.").arg(name)));
    return;
  }
  if (layout &&
      !Prompt::Confirm(ToStd(tr("The Layout with name '%1' already exists.\rDo you want to replace it?").arg(name))))
    return;
  FQuiet = true;
  // Replacing refills the existing layout object, so its name and view kind stay as they were.
  if (layout) CaptureInto(*layout);
  else layout = AddCaptured(name);
  if (layout) FLayouts->SetCurrent(FViewKind, layout);
  FQuiet = false;
  RefreshSelector();
  // Must follow RefreshSelector, since ShowMark writes to the entry that is selected by then.
  SetChanged(false);
}

void TTMColumnLayoutController::DeleteCurrent() {
  if (!CanSaveAs() || FSelector->currentIndex() < 0) return;
  const TSTColumnList* layout = FLayouts->LayoutOfKind(FViewKind, FSelector->currentIndex());
  if (!layout) return;
  // Copied because the layout, and its name with it, goes away in DeleteByName.
  const std::string name = layout->GetName();
  if (!Prompt::Confirm(ToStd(tr("Are you sure you want to delete this layout?\r'%1'").arg(FromStd(name))))) return;
  FQuiet = true;
  FLayouts->DeleteByName(name);
  FQuiet = false;
  // Selects and applies whichever layout is current now. Had the last one of the kind been
  // deleted, this would create the default from the grid.
  RefreshSelector();
}

void TTMColumnLayoutController::SaveIfChanged(bool ask) {
  if (!FChanged || !FLayouts || !FGridView) return;
  FQuiet = true;  // choosing a current layout now must not overwrite the grid
  TSTColumnList* current = FLayouts->GetCurrent(FViewKind);
  FQuiet = false;
  if (!current) return;
  if (ask && !Prompt::Confirm(ToStd(tr("The Columns Layout was changed, do you want to save it?")))) return;

  // The names stay as they are: the selector needs no rebuilding. Stored
  // silently (before a save), the layout keeps its mark.
  CaptureInto(*current);
  FChanged = false;
  if (ask) ShowMark(false);
}
