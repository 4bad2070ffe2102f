#pragma once
// Named column layouts of a grid view: the toolbar's layout selector, saving
// the grid's present columns under a name, deleting a layout, and saving a
// changed layout back (after asking on a tab switch, silently before the
// database is saved). The layouts are the kernel's; the controller follows
// the grid tab that is shown (GridView and ViewKind are set for it).
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include "GridView.h"
#include "TMListeners.h"

class QWidget;
class ITMKernel;
class TSTColumnList;
class TSTColumnListList;

class TTMColumnLayoutController : public QObject, public IKernelEventListener {
  Q_OBJECT
 public:
  explicit TTMColumnLayoutController(QObject* parent = nullptr);
  ~TTMColumnLayoutController() override;

  // Setting the layouts subscribes to their current-layout changes.
  void SetLayouts(TSTColumnListList* layouts);
  TSTColumnListList* Layouts() const { return FLayouts; }
  void SetGridView(TGridView* view) { FGridView = view; }
  TGridView* GridView() const { return FGridView; }
  void SetViewKind(int kind) { FViewKind = kind; }
  int ViewKind() const { return FViewKind; }
  void SetSelector(QComboBox* selector);
  QComboBox* Selector() const { return FSelector; }
  // Dialogs and questions are owned by this widget.
  void SetOwner(QWidget* owner) { FOwner = owner; }
  // Before every save the changed layout is stored; after a load the
  // selector is rebuilt for the new layouts.
  void RegisterKernelListener(ITMKernel* kernel);

  bool Changed() const { return FChanged; }
  // A change of the user's marks the current layout in the selector with
  // " *" (ModifiedMark). The mark stays when the change is stored silently
  // before a save, so the user sees that the named layout now holds what is
  // being tried out; it goes when a layout is chosen, saved under a name or
  // the question on a tab switch is answered.
  void SetChanged(bool changed);
  bool Marked() const { return FMarked; }
  static constexpr const char* ModifiedMark = " *";

  // Fills the selector with the layouts of the view kind (creating the
  // default layout from the grid when the kind has none), selects the
  // current one and applies it.
  void RefreshSelector();
  bool CanSaveAs() const;
  bool CanDeleteCurrent() const;
  // "Save Current Column Layout...": asks for a name, then SaveUnderName.
  void SaveAs();
  void SaveUnderName(const QString& name);
  // "Delete Column Layout": the layout chosen in the selector, after asking.
  void DeleteCurrent();
  // Stores the grid into the current layout when it was changed; with `ask`
  // only when the user agrees.
  void SaveIfChanged(bool ask);
  // What choosing the entry of the selector does.
  void Choose(int index);

  void CaptureInto(TSTColumnList& layout) const;
  void Apply(int index);

  // IKernelEventListener
  void OnBeforeSave(TStream*) override { SaveIfChanged(false); }
  void OnAfterLoad(TStream*, bool) override;

 private:
  void Sync();
  void CurrentChanged(int kind);
  TSTColumnList* AddCaptured(const QString& name);

  TSTColumnListList* FLayouts = nullptr;
  QPointer<TGridView> FGridView;
  QPointer<QComboBox> FSelector;
  QPointer<QWidget> FOwner;
  ITMKernel* FKernel = nullptr;
  int FViewKind = 0;
  bool FChanged = false;
  bool FMarked = false;
  void ShowMark(bool marked);
  bool FSyncing = false;
  // Per view kind: the default's name was found taken and the user was told.
  bool FDefaultRefusalShown[2] = {false, false};
  int RefusalSlot() const;
  bool FQuiet = false;  // current-layout changes made here apply nothing by themselves
};
