#pragma once
// The task list's filter and its section of the database file. The grid's
// filter conditions are written behind the database's sections at every save
// and read back when a file of the current version is loaded (anything else
// clears them); the grid filter follows the kernel's filter (and the filters
// bar with it); a grid filter the user empties resets the kernel's filter; the
// status bar says while a filter hides tasks.
#include <QObject>
#include <QString>

#include "TMListeners.h"

class QLabel;
class TFiltersBar;
class TGridView;
class TStream;
class TTMFacade;

class TListFilterSection : public QObject, public IFilterEventListener {
  Q_OBJECT
 public:
  // Listens to the kernel's filter until Detach.
  TListFilterSection(TGridView& view, TTMFacade& kernel, TFiltersBar& bar, QLabel& status);
  ~TListFilterSection() override;
  void Detach();

  // The file's section: after a save, and after a load.
  void Write(TStream* stream);
  void Read(TStream* stream, bool isCurrentVersion);
  // The grid filter rebuilt from the kernel's filter.
  void Rebuild();
  // "Filter on: ..." in the status bar while the grid filter hides tasks.
  void UpdateStatus();

  // IFilterEventListener
  void OnFilterChanged() override;

 private:
  void GridFilterChangedByUser();

  TGridView& FView;
  TTMFacade& FKernel;
  TFiltersBar& FBar;
  QLabel& FStatus;
  bool FAttached = true;
  bool FRebuilding = false;
};
