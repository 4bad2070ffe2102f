/*
 * Connects a resource grid to its data and to the user's input. Notifications from the resource
 * manager and the kernel lead to a refresh, either at once or at the end of a kernel update. Grid
 * signals and the Return and Enter keys lead to the edit command, the popup menu or a mail link.
 * FCellPressed carries state from press to release, so that a click on empty space can be told
 * from one that began on a cell. The manager and the kernel must still exist when the controller
 * is destroyed, because the destructor unregisters from both.
 */
#include "TTMResourceViewController.h"

#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QUrl>

#include "GridTreeView.h"
#include "GridView.h"
#include "ITMKernel.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"

TTMResourceViewController::TTMResourceViewController(ITMResourceManager* manager, QObject* parent)
    : TTMResourceGridController(manager, parent),
      FKernel(manager ? manager->GetKernel() : nullptr),
      FDataSource(std::make_unique<TTMResourceDataSource>(manager)) {
  OpenLink = [](const QString& link) { QProcess::startDetached("xdg-open", {link}); };
  if (manager) manager->AddListener(this);
  if (FKernel) FKernel->AddListener(this);
}

TTMResourceViewController::~TTMResourceViewController() {
  if (FKernel) FKernel->RemoveListener(this);
  if (ResourceManager()) ResourceManager()->RemoveListener(this);
  // The view can outlive this object, while the data source is freed with it, so the view has to
  // let go of it here.
  if (TGridView* view = GridView()) view->SetDataSource(nullptr);
}

QString TTMResourceViewController::MailLink(const ITMResource& resource) {
  const QString to = QString::fromStdString(resource.GetName() + " <" + resource.GetEMail() + ">");
  // A name "A B" becomes A%20B, and the brackets around the address become %3C and %3E. The
  // encoded bytes are plain ASCII, so the Latin-1 conversion loses nothing.
  return "mailto:" + QString::fromLatin1(QUrl::toPercentEncoding(to));
}

void TTMResourceViewController::SetGridView(TGridView* view) {
  AttachView(view);
  if (!view) return;
  view->TreeView()->setAccessibleName(tr("Resource list"));
  view->SetDataSource(FDataSource.get());

  connect(view, &TGridView::MouseDown, this,
          [this](const TGridHitInfo& hit, Qt::MouseButton) { FCellPressed = hit.Kind == TGridHitKind::DataCell; });
  connect(view, &TGridView::MouseUp, this, &TTMResourceViewController::MouseUp);
  connect(view, &TGridView::CellClicked, this,
          [this](int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers) { CellClicked(row, column, button); });
  connect(view, &TGridView::DoubleClicked, this, &TTMResourceViewController::DoubleClicked);
  connect(view, &TGridView::ContextMenuRequested, this, [this](const TGridHitInfo& hit, const QPoint& pos) {
    if (PopupMenu() && hit.Kind == TGridHitKind::DataCell) PopupMenu()->exec(pos);
  });
  view->TreeView()->installEventFilter(this);
}

bool TTMResourceViewController::IsResourceTabActive() const {
  // The view itself must be the tab's page; one nested inside a page widget would not compare
  // equal.
  return FGrid && GridView() && FGrid->currentWidget() == GridView();
}

void TTMResourceViewController::Changed() {
  // During a kernel update the refresh is skipped, since OnEndUpdate does one for the whole batch.
  if (!FKernel || FKernel->IsNotUpdating()) DataChanged();
}

void TTMResourceViewController::OnBeginUpdate() { BeginBatch(); }

void TTMResourceViewController::OnEndUpdate() { EndBatch(); }

// ---- grid events -------------------------------------------------------------------

void TTMResourceViewController::CellClicked(int, int column, Qt::MouseButton button) {
  FCellPressed = true;
  TGridView* view = GridView();
  if (!view || button != Qt::LeftButton || column < 0) return;
  // Takes the focused resource, not the clicked row, so the grid must have moved the focus before
  // it sends this signal.
  ITMResource* resource = GetFocusedResource();
  if (resource && view->Column(column)->ItemId == TTMResourceDataSource::ItemEMail && OpenLink) {
    OpenLink(MailLink(*resource));
    FCellPressed = false;
  }
}

void TTMResourceViewController::MouseUp(const TGridHitInfo& hit, Qt::MouseButton) {
  TGridView* view = GridView();
  // A click on empty grid space leaves no resource focused.
  if (view && !FCellPressed && hit.Kind != TGridHitKind::DataCell && GetFocusedIndex() >= 0) {
    // A press on a cell that is released over empty space does not get here, because FCellPressed
    // is still true.
    view->ClearSelection();
    view->SetFocusedRow(-1);
  }
}

void TTMResourceViewController::DoubleClicked(const TGridHitInfo& hit) {
  // Empty space counts as well: with no row focused, EditResource creates a new resource.
  if (hit.Kind == TGridHitKind::DataCell || hit.Kind == TGridHitKind::Preview || hit.Kind == TGridHitKind::Empty)
    EditResource();
}

bool TTMResourceViewController::eventFilter(QObject* watched, QEvent* event) {
  if (GridView() && watched == GridView()->TreeView() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EditResource();
      return true;
    }
  }
  return TTMResourceGridController::eventFilter(watched, event);
}
