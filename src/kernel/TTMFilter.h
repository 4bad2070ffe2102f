#pragma once
// The task list's filter state: category identifiers (empty = all), done
// filter, filter date and due-date kind. It only holds and announces the state;
// TTMFilterMatcher decides which tasks pass it.
#include <string>
#include <vector>

#include "ITMFilter.h"
#include "ListenerList.h"

class TTMFilter : public ITMFilter {
 public:
  TTMFilter() = default;

  void SetDoneFilter(uint8_t kind) override;
  void SetFilterDate(TDateTime date) override;
  void SetDueDateFilter(uint8_t kind) override;
  std::string GetCategory(int index) const override;
  int GetCategoryCount() const override { return static_cast<int>(FCategories.size()); }
  uint8_t GetDoneFilter() const override { return FDoneFilter; }
  TDateTime GetFilterDate() const override { return FFilterDate; }
  uint8_t GetDueDateFilter() const override { return FDueDateFilter; }
  void AddListener(IFilterEventListener* listener) override { FListeners.Add(listener); }
  void RemoveListener(IFilterEventListener* listener) override { FListeners.Remove(listener); }
  void Reset() override;
  void ClearCategories() override;
  void AddCategory(const std::string& identifier) override;
  void AddCategories(const std::vector<std::string>& identifiers) override;
  void RemoveCategories(const std::vector<std::string>& identifiers) override;
  void RemoveCategoryAt(int index) override;
  bool HasCategory(const std::string& identifier) const override;
  int IndexOfCategory(const std::string& identifier) const override;

  // For the database reader: sets the whole state at once without notifying
  // anybody. Duplicate identifiers (without regard to case) are kept once; the
  // filter date keeps its whole days.
  void SetState(const std::vector<std::string>& categories, uint8_t doneFilter, TDateTime filterDate,
                uint8_t dueDateFilter);
  const std::vector<std::string>& Categories() const { return FCategories; }

 private:
  void Notify();

  std::vector<std::string> FCategories;
  uint8_t FDoneFilter = 0;
  TDateTime FFilterDate = 0;
  uint8_t FDueDateFilter = 0;
  TListenerList<IFilterEventListener> FListeners;
  int FSuppress = 0;
};
