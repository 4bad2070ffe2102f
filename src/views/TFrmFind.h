#pragma once
// The "Find" dialog: the text (with a drop-down of the last ten texts), the
// scope and "Search in note". Its state is kept in its placement file,
// section "State".
#include <QStringList>

#include "TFindTaskParam.h"
#include "TFrmBase.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

class TFrmFind : public TFrmBase {
  Q_OBJECT
 public:
  static constexpr int MaxRecent = 10;

  // An empty text in param restores the last text searched for.
  explicit TFrmFind(const TFindTaskParam& param, QWidget* owner = nullptr);

  QComboBox* eText = nullptr;
  QButtonGroup* rgScope = nullptr;
  QCheckBox* chSearchInNote = nullptr;

  // The recent texts with the current one put on top (at most ten, no twice).
  QStringList RecentWithCurrent() const;
  void ReadParam(TFindTaskParam& param) const;
  void SaveState(const QStringList& recent);

  // Shows the dialog over owner; on Ok fills param and returns true.
  static bool AskFindParams(TFindTaskParam& param, QWidget* owner);

 private:
  void RestoreState(bool withText);
  void UpdateOk();
};
