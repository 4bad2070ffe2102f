#pragma once
// Puts a list of owned items in a given order: `order` must name every item
// of the list once. On any other `order` the list stays as it was (false).
#include <memory>
#include <unordered_map>
#include <vector>

template <class T, class U>
bool ArrangeOwned(std::vector<std::unique_ptr<T>>& items, const std::vector<U*>& order) {
  if (order.size() != items.size()) return false;
  std::unordered_map<const T*, size_t> position;
  position.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) position.emplace(items[i].get(), i);
  std::vector<size_t> from;
  from.reserve(order.size());
  std::vector<bool> taken(items.size(), false);
  for (U* item : order) {
    const auto found = position.find(static_cast<const T*>(item));
    if (found == position.end() || taken[found->second]) return false;
    taken[found->second] = true;
    from.push_back(found->second);
  }
  std::vector<std::unique_ptr<T>> arranged;
  arranged.reserve(items.size());
  for (size_t i : from) arranged.push_back(std::move(items[i]));
  items = std::move(arranged);
  return true;
}
