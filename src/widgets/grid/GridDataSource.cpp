/*
 * Keeps the list of attached observers, not owned and each listed once, and passes on to them data
 * changes and the source's end.
 */
#include "GridDataSource.h"

#include <algorithm>

// The derived part is already gone here, so an observer must not read records in SourceDestroyed.
IGridDataSource::~IGridDataSource() {
  const auto observers = FObservers;
  FObservers.clear();
  for (auto* o : observers) o->SourceDestroyed();
}

bool IGridDataSource::SetValue(int, int, const QVariant&) { return false; }

void IGridDataSource::DataChanged() {
  const auto observers = FObservers;  // an observer may detach while notified
  for (auto* o : observers) o->SourceDataChanged();
}

void IGridDataSource::AddObserver(IGridSourceObserver* observer) {
  if (observer && std::find(FObservers.begin(), FObservers.end(), observer) == FObservers.end())
    FObservers.push_back(observer);
}

void IGridDataSource::RemoveObserver(IGridSourceObserver* observer) {
  FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), observer), FObservers.end());
}
