/*
 * Tests the list that owns a task's recurrence rules: lookup by kind, copying, and the binary form
 * it is saved in. Most tests fill a list through FillCustom, turn it into bytes with Saved and
 * read it back with Load; equal bytes then stand for equal rules in equal order. Hand-made or
 * altered byte arrays cover what the list itself would not write, such as unknown kinds, wrong
 * counts and cut-off data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "Archive.h"
#include "Errors.h"
#include "ITMRecurrenceRuleFactory.h"
#include "RuleTestHelpers.h"
#include "Stream.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleList.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"

namespace {
std::vector<uint8_t> Saved(const ITMRecurrenceRuleList& list) {
  TMemoryStream stream;
  TArch archive(stream);
  list.SaveToArchive(archive);
  return stream.Bytes();
}

void Load(ITMRecurrenceRuleList& list, const std::vector<uint8_t>& bytes) {
  TMemoryStream stream(bytes);
  TArch archive(stream);
  list.LoadFromArchive(archive);
}

// Little-endian bytes of an integer, for hand-made files.
void PutInt(std::vector<uint8_t>& bytes, int32_t v) {
  // The value is made unsigned before the shift, so a negative number gives its two's complement
  // bytes: -1 becomes four times 0xFF.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A list with one rule of every kind, each changed from its defaults.
void FillCustom(TTMRecurrenceRuleList& list) {
  list.CreateAllKinds();
  for (int i = 0; i < list.Count(); ++i) {
    ITMRecurrenceRule* rule = list.GetRule(i);
    // Shifting the dates by i days, and the repeat count by i, makes every rule different, so
    // rules that swap places change the saved bytes.
    rule->SetStartDate(At(2026, 1, 5, 9, 30) + i);
    rule->SetEndDate(At(2026, 6, 1, 23, 59) + i);
    // Runs through the end kinds 0, 1 and 2 twice over the six rules.
    rule->SetEndKind(static_cast<uint8_t>(i % 3));
    rule->SetRepeatCount(7 + i);
  }
  auto* hourly = dynamic_cast<TTMRecurrenceRuleHourly*>(list.FindByKind(RecurrenceKind::Hourly));
  hourly->SetHours(3);
  hourly->SetMinutes(45);
  dynamic_cast<TTMRecurrenceRuleDaily*>(list.FindByKind(RecurrenceKind::Daily))->SetEveryDays(4);
  auto* weekly = dynamic_cast<TTMRecurrenceRuleWeekly*>(list.FindByKind(RecurrenceKind::Weekly));
  weekly->SetWeekMode(WeekMode::WeeksOfMonth);
  weekly->SetEveryWeeks(3);
  weekly->SetMonths(1 << 2 | 1 << 12);
  weekly->SetDaysOfWeek(1 << 3 | 1 << 7);
  weekly->SetWeeksOfMonth(1 << 2 | 1 << 5);
  auto* monthly = dynamic_cast<TTMRecurrenceRuleMonthly*>(list.FindByKind(RecurrenceKind::Monthly));
  monthly->SetDayOfMonth(30);
  monthly->SetMonths(1 << 1 | 1 << 6);
}
}  // namespace

TEST(RecurrenceRuleList, CreateAllKindsFindAndIndex) {
  TTMRecurrenceRuleList list;
  list.CreateAllKinds();
  // The second call must not add to the first: the count stays 6.
  list.CreateAllKinds();
  ASSERT_EQ(list.Count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.GetRule(i)->GetKind(), i);
  EXPECT_EQ(list.GetRule(6), nullptr);
  EXPECT_EQ(list.GetRule(-1), nullptr);

  auto second = RecurrenceRuleFactory().CreateRule(RecurrenceKind::Daily);
  // The raw pointer is taken before the move. The list keeps this very object, so its address can
  // be compared later.
  ITMRecurrenceRule* secondDaily = second.get();
  list.Add(std::move(second));
  EXPECT_EQ(list.FindByKind(RecurrenceKind::Daily), list.GetRule(1));
  EXPECT_NE(list.FindByKind(RecurrenceKind::Daily), secondDaily);
  // Index 1 is the first Daily. Once it is gone, the lookup reaches the one added at the end.
  list.Delete(1);
  EXPECT_EQ(list.FindByKind(RecurrenceKind::Daily), secondDaily);
  // An index out of range is ignored, so the count is 6 only because of the earlier deletion from
  // 7.
  list.Delete(99);
  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(list.FindByKind(9), nullptr);
  list.Clear();
  EXPECT_EQ(list.FindByKind(RecurrenceKind::Once), nullptr);
}

TEST(RecurrenceRuleList, SaveAndLoadKeepRulesInOrder) {
  TTMRecurrenceRuleList list;
  FillCustom(list);
  auto second = RecurrenceRuleFactory().CreateRule(RecurrenceKind::Weekly);
  second->SetStartDate(At(2030, 2, 2));
  list.Add(std::move(second));
  // The size adds up to 296: 4 for the count, 7 * 28 for the common fields, 8 for hourly, 4 for
  // daily, 32 for each of the two weekly rules, 16 for monthly and 4 for annually. A once rule has
  // no values of its own. The 24 in a weekly rule is one byte for each of 12 months, 7 days and 5
  // weeks.
  const auto bytes = Saved(list);
  // Count, then per rule its kind and common fields, then the kind's own values.
  EXPECT_EQ(bytes.size(), 4u + 7 * 28 + 8 + 4 + 2 * (8 + 24) + (4 + 12) + 4);

  TTMRecurrenceRuleList loaded;
  // Loading has to replace these six rules; appending would give 13.
  loaded.CreateAllKinds();
  Load(loaded, bytes);
  ASSERT_EQ(loaded.Count(), 7);
  EXPECT_EQ(Saved(loaded), bytes);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(loaded.GetRule(i)->GetKind(), list.GetRule(i)->GetKind());
    EXPECT_EQ(loaded.GetRule(i)->GetStartDate(), list.GetRule(i)->GetStartDate());
    EXPECT_EQ(loaded.GetRule(i)->GetEndDate(), list.GetRule(i)->GetEndDate());
    EXPECT_EQ(loaded.GetRule(i)->GetEndKind(), list.GetRule(i)->GetEndKind());
    EXPECT_EQ(loaded.GetRule(i)->GetRepeatCount(), list.GetRule(i)->GetRepeatCount());
    EXPECT_EQ(loaded.GetRule(i)->GetDescription(), list.GetRule(i)->GetDescription());
  }
  // The lookup returns the customized rule at index 2, not the second weekly rule at the end.
  auto* weekly = dynamic_cast<TTMRecurrenceRuleWeekly*>(loaded.FindByKind(RecurrenceKind::Weekly));
  EXPECT_EQ(weekly->GetWeekMode(), WeekMode::WeeksOfMonth);
  EXPECT_EQ(weekly->GetEveryWeeks(), 3);
  EXPECT_EQ(weekly->GetMonths(), 1 << 2 | 1 << 12);
  EXPECT_EQ(weekly->GetDaysOfWeek(), 1 << 3 | 1 << 7);
  EXPECT_EQ(weekly->GetWeeksOfMonth(), 1 << 2 | 1 << 5);
  EXPECT_EQ(dynamic_cast<TTMRecurrenceRuleMonthly*>(loaded.GetRule(3))->GetMonths(), 1 << 1 | 1 << 6);
}

TEST(RecurrenceRuleList, EveryShapeKeepsItsValues) {
  // The six kinds in order are kept inside the list; adding a rule or reading
  // a list in another order moves them out. Values and order survive both.
  TTMRecurrenceRuleList list;
  FillCustom(list);
  const auto six = Saved(list);
  list.Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Hourly));
  // The comparison below skips the first 4 bytes, since they hold the count, which is 6 in one
  // array and 7 in the other.
  const auto seven = Saved(list);
  ASSERT_EQ(list.Count(), 7);
  EXPECT_TRUE(std::equal(six.begin() + 4, six.end(), seven.begin() + 4));

  // Kinds 0, 1, 2, 3, 5, 4: the block is left at the fifth rule.
  TTMRecurrenceRuleList swapped;
  swapped.Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Hourly));
  swapped.Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Daily));
  swapped.Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Weekly));
  swapped.Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Monthly));
  swapped.Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Once));
  swapped.Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Annually));
  // Values are copied by kind and not by index, because the last two kinds have changed places
  // here.
  for (int i = 0; i < 6; ++i) swapped.GetRule(i)->Assign(*list.FindByKind(swapped.GetRule(i)->GetKind()));
  const auto bytes = Saved(swapped);
  TTMRecurrenceRuleList loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.GetRule(4)->GetKind(), RecurrenceKind::Once);
  EXPECT_EQ(Saved(loaded), bytes);
  TTMRecurrenceRuleList again;
  again.Assign(loaded);
  EXPECT_EQ(Saved(again), bytes);
  // The target still holds six rules in the other order, so this shows that Assign replaces both
  // the number and the order of rules.
  again.Assign(list);
  EXPECT_EQ(Saved(again), seven);
}

TEST(RecurrenceRuleList, WeeklyValuesInTheirFileOrder) {
  TTMRecurrenceRuleList list;
  auto weekly = std::make_unique<TTMRecurrenceRuleWeekly>();
  // 1.0 has a simple bit pattern as a double, 0x3FF0 followed by zeros, which is easy to find in
  // the bytes below.
  weekly->SetStartDate(1.0);
  weekly->SetEndDate(1.0);
  weekly->SetWeekMode(3);
  weekly->SetEveryWeeks(2);
  weekly->SetMonths(1 << 12);
  weekly->SetDaysOfWeek(1 << 1);
  weekly->SetWeeksOfMonth(1 << 5);
  list.Add(std::move(weekly));
  const auto bytes = Saved(list);
  // Each set is written as one byte per member, starting with member 1: bit 12 of the months
  // becomes the twelfth byte, and bit 0 has no place. The repeat count of 10 is the default, as it
  // is not set above.
  const std::vector<uint8_t> expected = {
      1, 0, 0, 0,                    // one rule
      2, 0, 0, 0,                    // weekly
      0, 0, 0, 0, 0, 0, 0xF0, 0x3F,  // start 1.0
      0, 0, 0, 0,                    // end kind
      10, 0, 0, 0,                   // repeat count
      0, 0, 0, 0, 0, 0, 0xF0, 0x3F,  // end date 1.0
      3, 0, 0, 0,                    // week mode
      2, 0, 0, 0,                    // every 2 weeks
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,  // December
      1, 0, 0, 0, 0, 0, 0,                 // Monday
      0, 0, 0, 0, 1,                       // last week
  };
  EXPECT_EQ(bytes, expected);
}

TEST(RecurrenceRuleList, LoadTakesLowBytesAndAnyNonZeroMember) {
  std::vector<uint8_t> bytes;
  PutInt(bytes, 1);
  PutInt(bytes, RecurrenceKind::Monthly);
  for (int i = 0; i < 8; ++i) bytes.push_back(0);  // start
  // 0x102 is 258; keeping only the low byte leaves 2.
  PutInt(bytes, 0x102);                             // end kind 2 in the low byte
  PutInt(bytes, 3);
  for (int i = 0; i < 8; ++i) bytes.push_back(0);  // end date
  PutInt(bytes, 12);
  // February is marked with 7 instead of 1 and must still come out as a plain member of the set.
  for (int m = 1; m <= 12; ++m) bytes.push_back(m == 2 ? 7 : 0);
  TTMRecurrenceRuleList list;
  Load(list, bytes);
  const auto* monthly = dynamic_cast<TTMRecurrenceRuleMonthly*>(list.GetRule(0));
  ASSERT_NE(monthly, nullptr);
  EXPECT_EQ(monthly->GetEndKind(), 2);
  EXPECT_EQ(monthly->GetMonths(), 1 << 2);
  EXPECT_EQ(monthly->GetDayOfMonth(), 12);
}

TEST(RecurrenceRuleList, DamagedInputRaisesAndKeepsTheList) {
  TTMRecurrenceRuleList good;
  good.CreateAllKinds();
  const auto bytes = Saved(good);

  // Overwrites bytes 4 to 7, the kind of the first rule, right after the count. Kinds run from 0
  // to 5, so 6 is just past the end and -1 just before it.
  auto withKind = [&](int32_t kind) {
    auto b = bytes;
    b[4] = static_cast<uint8_t>(kind);
    b[5] = b[6] = b[7] = static_cast<uint8_t>(kind < 0 ? 0xFF : 0);
    return b;
  };
  // Changes the count but keeps the data of six rules, so a count of 7 runs out of bytes while
  // reading the last rule.
  auto withCount = [&](int32_t count) {
    std::vector<uint8_t> b;
    PutInt(b, count);
    b.insert(b.end(), bytes.begin() + 4, bytes.end());
    return b;
  };
  const std::vector<std::vector<uint8_t>> damaged = {
      withKind(6), withKind(-1), withCount(-1), withCount(INT_MAX), withCount(7),
      std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), std::vector<uint8_t>{1, 0},
  };
  for (const auto& b : damaged) {
    TTMRecurrenceRuleList list;
    // The list starts with values unlike those in the damaged data, so a rule replaced before the
    // error would show in the bytes. Loading must therefore take effect completely or not at all.
    FillCustom(list);
    const auto before = Saved(list);
    EXPECT_THROW(Load(list, b), EReadError);
    EXPECT_EQ(Saved(list), before);
  }
  // Non-finite moments in a file are brought back into the calendar.
  auto nan = bytes;
  // Bytes 8 to 15 hold the start date of the first rule; with all bits set they form a NaN, which
  // loading turns into 0.0.
  for (int i = 8; i < 16; ++i) nan[i] = 0xFF;
  TTMRecurrenceRuleList list;
  Load(list, nan);
  EXPECT_EQ(list.GetRule(0)->GetStartDate(), 0.0);
}

TEST(RecurrenceRuleList, AssignCopiesEveryRule) {
  TTMRecurrenceRuleList source;
  FillCustom(source);
  TTMRecurrenceRuleList copy;
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), source.Count());
  EXPECT_EQ(Saved(copy), Saved(source));
  for (int i = 0; i < copy.Count(); ++i) EXPECT_NE(copy.GetRule(i), source.GetRule(i));
  // The copy owns its own rules, so the source keeps its repeat count of 7.
  copy.GetRule(0)->SetRepeatCount(99);
  EXPECT_NE(source.GetRule(0)->GetRepeatCount(), 99);
  // Assigning a list to itself must not empty it before the rules are read.
  copy.Assign(copy);
  EXPECT_EQ(copy.Count(), source.Count());
}

TEST(RecurrenceRule, AssignFromAnotherKindCopiesOnlyTheCommonFields) {
  TTMRecurrenceRuleList list;
  FillCustom(list);
  TTMRecurrenceRuleDaily daily;
  // 9 differs from the 4 that FillCustom gives its daily rule, so a value taken from the list
  // would be noticed.
  daily.SetEveryDays(9);
  const ITMRecurrenceRule& hourly = *list.FindByKind(RecurrenceKind::Hourly);
  daily.Assign(hourly);
  EXPECT_EQ(daily.GetKind(), RecurrenceKind::Daily);
  EXPECT_EQ(daily.GetEveryDays(), 9);
  EXPECT_EQ(daily.GetStartDate(), hourly.GetStartDate());
  EXPECT_EQ(daily.GetEndDate(), hourly.GetEndDate());
  EXPECT_EQ(daily.GetEndKind(), hourly.GetEndKind());
  EXPECT_EQ(daily.GetRepeatCount(), hourly.GetRepeatCount());
  // Between two rules of the same kind, the kind's own values are copied as well.
  TTMRecurrenceRuleDaily other;
  other.Assign(daily);
  EXPECT_EQ(other.GetEveryDays(), 9);
}
