#pragma once
// A hash table keyed by identifier, its entries in one array (open
// addressing, linear probing): a lookup touches one place in memory and
// filling the table makes no allocation per key, which is what the readers
// of large files and the assignment lookups need. Values move when the table
// grows or an entry is erased: a pointer to one is good until the next
// change of the table.
#include <cstddef>
#include <utility>
#include <vector>

#include "Guid.h"

template <class V>
class TGuidMap {
 public:
  size_t Size() const { return FSize; }
  bool Empty() const { return FSize == 0; }
  // Empties the table and lets its memory go.
  void Clear() {
    std::vector<TSlot>().swap(FSlots);
    FSize = 0;
  }
  // Room for `count` keys without growing.
  void Reserve(size_t count) {
    if (SlotsFor(count) > FSlots.size()) Rehash(SlotsFor(count));
  }

  V* Find(const TGuid& key) {
    const size_t at = Locate(key);
    return at == kNone ? nullptr : &FSlots[at].Value;
  }
  const V* Find(const TGuid& key) const { return const_cast<TGuidMap*>(this)->Find(key); }

  // The value under `key`, made value-initialised when there was none; the
  // flag says whether it was made.
  std::pair<V*, bool> TryEmplace(const TGuid& key) {
    if (SlotsFor(FSize + 1) > FSlots.size()) Rehash(SlotsFor(FSize + 1));
    const size_t mask = FSlots.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
      TSlot& slot = FSlots[i];
      if (!slot.Used) {
        slot.Used = true;
        slot.Key = key;
        ++FSize;
        return {&slot.Value, true};
      }
      if (slot.Key == key) return {&slot.Value, false};
    }
  }

  // Removes `key` and its value; false when it was not there.
  bool Erase(const TGuid& key) {
    size_t hole = Locate(key);
    if (hole == kNone) return false;
    // Later entries of the same run move back into the hole when their home
    // lies at or before it, so that every key stays reachable from its home.
    const size_t mask = FSlots.size() - 1;
    for (size_t j = (hole + 1) & mask; FSlots[j].Used; j = (j + 1) & mask) {
      const size_t home = Home(FSlots[j].Key);
      const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      FSlots[hole] = std::move(FSlots[j]);
      hole = j;
    }
    FSlots[hole] = TSlot{};
    --FSize;
    return true;
  }

 private:
  struct TSlot {
    TGuid Key;
    V Value{};
    bool Used = false;
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // A power of two that keeps the table at most two-thirds full.
  static size_t SlotsFor(size_t count) {
    size_t capacity = 8;
    while (capacity * 2 < count * 3) capacity *= 2;
    return capacity;
  }
  size_t Home(const TGuid& key) const { return TGuidHash{}(key) & (FSlots.size() - 1); }

  size_t Locate(const TGuid& key) const {
    if (FSlots.empty()) return kNone;
    const size_t mask = FSlots.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
      const TSlot& slot = FSlots[i];
      if (!slot.Used) return kNone;
      if (slot.Key == key) return i;
    }
  }

  void Rehash(size_t capacity) {
    std::vector<TSlot> old(capacity);
    old.swap(FSlots);
    const size_t mask = capacity - 1;
    for (TSlot& entry : old) {
      if (!entry.Used) continue;
      size_t i = Home(entry.Key);
      while (FSlots[i].Used) i = (i + 1) & mask;
      FSlots[i] = std::move(entry);
    }
  }

  std::vector<TSlot> FSlots;
  size_t FSize = 0;
};
