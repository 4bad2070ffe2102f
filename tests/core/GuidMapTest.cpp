// The flat identifier table against the library's hash map: random inserts,
// erases and lookups over a small set of keys, so that runs of neighbouring
// entries form, grow and are cut in the middle.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "GuidMap.h"

namespace {
std::vector<TGuid> Keys(size_t count) {
  std::vector<TGuid> keys;
  for (size_t i = 0; i < count; ++i) keys.push_back(Guid::New());
  return keys;
}
}  // namespace

TEST(GuidMap, BehavesLikeAHashMapThroughInsertsAndErases) {
  for (const size_t universe : {5u, 40u, 700u}) {
    const std::vector<TGuid> keys = Keys(universe);
    TGuidMap<int> table;
    std::unordered_map<TGuid, int, TGuidHash> model;
    std::mt19937 random(static_cast<unsigned>(universe));
    for (int step = 0; step < 20000; ++step) {
      const TGuid& key = keys[random() % universe];
      switch (random() % 3) {
        case 0: {
          auto [value, made] = table.TryEmplace(key);
          ASSERT_EQ(made, model.count(key) == 0);
          if (made) {
            ASSERT_EQ(*value, 0);
          }
          *value = step;
          model[key] = step;
          break;
        }
        case 1:
          ASSERT_EQ(table.Erase(key), model.erase(key) == 1);
          break;
        default: {
          const int* found = table.Find(key);
          const auto expected = model.find(key);
          ASSERT_EQ(found != nullptr, expected != model.end());
          if (found) {
            ASSERT_EQ(*found, expected->second);
          }
        }
      }
      ASSERT_EQ(table.Size(), model.size());
    }
    for (const TGuid& key : keys) {
      const int* found = table.Find(key);
      ASSERT_EQ(found != nullptr, model.count(key) == 1);
    }
  }
}

TEST(GuidMap, ReserveClearAndMissingKeys) {
  TGuidMap<int> table;
  EXPECT_EQ(table.Find(TGuid{}), nullptr);  // nothing allocated yet
  EXPECT_FALSE(table.Erase(TGuid{}));
  table.Reserve(1000);
  const std::vector<TGuid> keys = Keys(1000);
  for (size_t i = 0; i < keys.size(); ++i) *table.TryEmplace(keys[i]).first = static_cast<int>(i);
  *table.TryEmplace(TGuid{}).first = -1;  // the all-zero identifier is a key like any other
  EXPECT_EQ(table.Size(), 1001u);
  EXPECT_EQ(*table.Find(TGuid{}), -1);
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(*table.Find(keys[i]), static_cast<int>(i));
  table.Clear();
  EXPECT_TRUE(table.Empty());
  EXPECT_EQ(table.Find(keys[0]), nullptr);
  EXPECT_TRUE(table.TryEmplace(keys[0]).second);
}
