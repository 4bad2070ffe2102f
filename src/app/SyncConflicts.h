#pragma once
// What the "Sync conflicts" window asks of the sync: the conflicts kept so
// far, taking the other value of one, clearing the list, and word each time
// the list changes. The sync controller implements it.
#include <functional>
#include <vector>

class QObject;
struct TSyncConflict;

class ISyncConflicts {
 public:
  virtual ~ISyncConflicts() = default;

  virtual const std::vector<TSyncConflict>& Conflicts() const = 0;
  // Writes the value the sync did not keep into the task; true when done.
  virtual bool TakeOther(int index) = 0;
  virtual void ClearConflicts() = 0;
  // Calls `changed` each time the list changes, for as long as `receiver` lives.
  virtual void WhenConflictsChange(QObject* receiver, std::function<void()> changed) = 0;
};
