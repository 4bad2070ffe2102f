#pragma once
// What the resource list and the assignment list share: a grid of resources
// in the resource manager's order, its focused and selected resources, and
// the resource commands carried out on them (new, edit, delete with its
// question). Sending the selected resources' to-do lists is the
// application's sending service's work.
#include <QObject>
#include <QPointer>
#include <vector>

class ITMResource;
class ITMResourceManager;
class QMenu;
class TGridView;
class TTMResourceEditController;

class TTMResourceGridController : public QObject {
  Q_OBJECT
 public:
  explicit TTMResourceGridController(ITMResourceManager* manager, QObject* parent = nullptr);

  ITMResourceManager* ResourceManager() const { return FManager; }
  TGridView* GridView() const;
  TTMResourceEditController* EditController() const { return FEditController; }
  void SetEditController(TTMResourceEditController* controller) { FEditController = controller; }
  void SetPopupMenu(QMenu* menu);
  QMenu* PopupMenu() const;

  // The record (= index in the resource manager) of the focused row, -1 for none.
  int GetFocusedIndex() const;
  ITMResource* GetFocusedResource() const;
  void FocusResource(ITMResource* resource);
  // Appends the selected resources in the order they were selected.
  void GetSelectedResources(std::vector<ITMResource*>& list) const;
  bool HasSelection() const;

  // Commands; each does nothing when what it needs is missing.
  void NewResource();
  // Creates a resource when no row is focused.
  void EditResource();
  void DeleteResource();

 protected:
  // Forgets the previous view (its signals and key filter) and keeps this one.
  void AttachView(TGridView* view);
  void DataChanged();
  // The kernel's update bracket: the view re-reads once, at its end.
  void BeginBatch();
  void EndBatch();
  // The row under a drag or a click: the resource of a data row, else none.
  ITMResource* ResourceOfRecord(int record) const;

 private:
  ITMResourceManager* FManager;
  QPointer<TGridView> FView;
  QPointer<QMenu> FPopupMenu;
  TTMResourceEditController* FEditController = nullptr;
  bool FInBatch = false;
};
