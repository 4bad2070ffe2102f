#pragma once
// An ordered list of non-owned listeners: adding one twice keeps one entry,
// removing an unknown one does nothing. Notification walks a copy, so a
// listener may unregister itself (or another) while being notified.
#include <algorithm>
#include <vector>

template <class L>
class TListenerList {
 public:
  void Add(L* listener) {
    if (listener && std::find(FItems.begin(), FItems.end(), listener) == FItems.end())
      FItems.push_back(listener);
  }
  void Remove(L* listener) {
    auto it = std::find(FItems.begin(), FItems.end(), listener);
    if (it != FItems.end()) FItems.erase(it);
  }
  bool Contains(L* listener) const { return std::find(FItems.begin(), FItems.end(), listener) != FItems.end(); }
  size_t Count() const { return FItems.size(); }

  template <class F>
  void Notify(F&& call) const {
    const std::vector<L*> snapshot = FItems;
    for (L* l : snapshot) {
      if (std::find(FItems.begin(), FItems.end(), l) != FItems.end()) call(*l);
    }
  }

 private:
  std::vector<L*> FItems;
};
