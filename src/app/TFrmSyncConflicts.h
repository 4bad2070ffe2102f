#pragma once
// The "Sync conflicts" window: every field a sync found changed on both sides
// (task, field, the value kept, the other value, where that one came from),
// kept until the user clears the list. "Take Other Value" writes the value
// the sync did not keep into the task; the next sync sends it on.
#include <QDialog>

#include "SyncConflicts.h"

class QPushButton;
class QTableWidget;

class TFrmSyncConflicts : public QDialog {
  Q_OBJECT
 public:
  TFrmSyncConflicts(ISyncConflicts& sync, QWidget* parent);
  QTableWidget* Table() const { return FTable; }

 private:
  void Fill();
  void UpdateButtons();

  ISyncConflicts& FSync;
  QTableWidget* FTable = nullptr;
  QPushButton* FTake = nullptr;
  QPushButton* FClear = nullptr;
};
