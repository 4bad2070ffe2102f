#pragma once
// The resource list on the main grid's "Resources" tab: binds its grid view
// to the resource data source, keeps it current through the resource
// manager's and the kernel's notifications, and turns clicks, double clicks
// and keys into the resource commands. A click on an e-mail address opens a
// mail message to the resource.
#include <QPointer>
#include <functional>
#include <memory>

#include "TMListeners.h"
#include "TTMResourceDataSource.h"
#include "TTMResourceGridController.h"

class ITMKernel;
class QTabWidget;
struct TGridHitInfo;

class TTMResourceViewController : public TTMResourceGridController,
                                  public IResourceEventListener,
                                  public IKernelEventListener {
  Q_OBJECT
 public:
  explicit TTMResourceViewController(ITMResourceManager* manager, QObject* parent = nullptr);
  ~TTMResourceViewController() override;

  TTMResourceDataSource& DataSource() { return *FDataSource; }
  // Binds the view to the data source and takes its clicks and keys.
  void SetGridView(TGridView* view);
  // The tab widget holding the view's tab.
  void SetGrid(QTabWidget* grid) { FGrid = grid; }
  bool IsResourceTabActive() const;

  // Enabling rules of the commands.
  bool CanCreate() const { return IsResourceTabActive(); }
  bool CanEdit() const { return IsResourceTabActive() && GetFocusedIndex() >= 0; }
  bool CanDelete() const { return CanEdit(); }
  bool CanSend() const { return IsResourceTabActive() && HasSelection(); }

  // The mail link of a resource: "mailto:" and "Name <address>" with every
  // character outside the unreserved set (spaces, angle brackets, "@", "?",
  // "&" ...) percent-encoded, so the link is one safe argument.
  static QString MailLink(const ITMResource& resource);
  // Opens a link with the desktop's handler (xdg-open); tests replace it.
  std::function<void(const QString& link)> OpenLink;

  // IResourceEventListener
  void OnResourceAdded(ITMResource*, int) override { Changed(); }
  void OnResourceDeleted(int) override { Changed(); }
  void OnBeforeResourceDelete(ITMResource*, int) override { Changed(); }
  void OnResourceChanged(ITMResource*, int) override { Changed(); }
  // IKernelEventListener
  void OnAfterLoad(TStream*, bool) override { Changed(); }
  void OnBeginUpdate() override;
  void OnEndUpdate() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Changed();
  void CellClicked(int row, int column, Qt::MouseButton button);
  void MouseUp(const TGridHitInfo& hit, Qt::MouseButton button);
  void DoubleClicked(const TGridHitInfo& hit);

  ITMKernel* FKernel;
  std::unique_ptr<TTMResourceDataSource> FDataSource;
  QPointer<QTabWidget> FGrid;
  bool FCellPressed = false;
};
