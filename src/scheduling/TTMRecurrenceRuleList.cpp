#include "TTMRecurrenceRuleList.h"

#include <optional>

#include "Archive.h"
#include "Clock.h"
#include "Errors.h"
#include "ITMRecurrenceRuleFactory.h"
#include "Translate.h"

namespace {
// The fewest bytes a rule can take in a file: its kind code and the common
// fields (start, end kind, repeat count, end date).
constexpr uint64_t MinRuleBytes = 4 + 8 + 4 + 4 + 8;

std::unique_ptr<ITMRecurrenceRule> MakeRule(int kind) {
  auto rule = RecurrenceRuleFactory().CreateRule(kind);
  if (!rule) throw EReadError(PlTrArgs(PlTr("Recurrence", "Unknown recurrence rule kind %1."), {std::to_string(kind)}));
  return rule;
}

std::unique_ptr<ITMRecurrenceRule> CopyOf(const ITMRecurrenceRule& from) {
  auto rule = RecurrenceRuleFactory().CreateRule(from.GetKind());
  if (rule) rule->Assign(from);
  return rule;
}
}  // namespace

ITMRecurrenceRule* TTMRecurrenceRuleList::TStandardRules::Get(int kind) {
  switch (kind) {
    case RecurrenceKind::Hourly: return &Hourly;
    case RecurrenceKind::Daily: return &Daily;
    case RecurrenceKind::Weekly: return &Weekly;
    case RecurrenceKind::Monthly: return &Monthly;
    case RecurrenceKind::Annually: return &Annually;
    case RecurrenceKind::Once: return &Once;
    default: return nullptr;
  }
}

void TTMRecurrenceRuleList::ToSeparateRules() {
  if (!FStandardInUse) return;
  std::vector<std::unique_ptr<ITMRecurrenceRule>> rules;
  rules.reserve(RecurrenceKind::Count + 1);
  for (int kind = 0; kind < RecurrenceKind::Count; ++kind) rules.push_back(CopyOf(*FStandard.Get(kind)));
  FRules = std::move(rules);
  FStandardInUse = false;
}

void TTMRecurrenceRuleList::Add(std::unique_ptr<ITMRecurrenceRule> rule) {
  if (!rule) return;
  ToSeparateRules();
  FRules.push_back(std::move(rule));
}

ITMRecurrenceRule* TTMRecurrenceRuleList::GetRule(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  if (FStandardInUse) return FStandard.Get(index);
  return FRules[static_cast<size_t>(index)].get();
}

ITMRecurrenceRule* TTMRecurrenceRuleList::FindByKind(uint8_t kind) const {
  if (FStandardInUse) return FStandard.Get(kind);
  for (const auto& rule : FRules)
    if (rule->GetKind() == kind) return rule.get();
  return nullptr;
}

void TTMRecurrenceRuleList::CreateAllKinds() { CreateAllKinds(Clock::Now()); }

void TTMRecurrenceRuleList::CreateAllKinds(TDateTime moment) {
  FRules.clear();
  FStandard = TStandardRules(moment);
  FStandardInUse = true;
}

void TTMRecurrenceRuleList::Clear() {
  FRules.clear();
  FStandardInUse = false;
}

void TTMRecurrenceRuleList::Assign(const ITMRecurrenceRuleList& source) {
  if (&source == this) return;
  const int count = source.Count();
  bool standard = count == RecurrenceKind::Count;
  for (int i = 0; standard && i < count; ++i) standard = source.GetRule(i)->GetKind() == i;
  if (standard) {
    for (int kind = 0; kind < count; ++kind) FStandard.Get(kind)->Assign(*source.GetRule(kind));
    FRules.clear();
    FStandardInUse = true;
    return;
  }
  std::vector<std::unique_ptr<ITMRecurrenceRule>> rules;
  rules.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    if (auto rule = CopyOf(*source.GetRule(i))) rules.push_back(std::move(rule));
  FRules = std::move(rules);
  FStandardInUse = false;
}

void TTMRecurrenceRuleList::LoadFromArchive(TArch& archive) {
  // Built aside and swapped in, so a failed read leaves the list as it was.
  // The rules are read into a block of the six kinds while they come in kind
  // order; a list of any other shape goes on in separate rules.
  const int32_t count = archive.ReadCount(MinRuleBytes);
  // An empty list (a task made for the reader) has nothing to keep: its own
  // block is read into directly.
  std::optional<TStandardRules> aside;
  TStandardRules& standard = FStandardInUse || !FRules.empty() ? aside.emplace(0) : FStandard;
  std::vector<std::unique_ptr<ITMRecurrenceRule>> rules;
  bool inOrder = count == RecurrenceKind::Count;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t kind = archive.ReadInteger();
    if (inOrder && kind == i) {
      standard.Get(kind)->LoadFromArchive(archive);
      continue;
    }
    if (inOrder) {  // out of order: the rules read so far move out of the block
      inOrder = false;
      rules.reserve(static_cast<size_t>(count));
      for (int32_t j = 0; j < i; ++j) rules.push_back(CopyOf(*standard.Get(j)));
    }
    auto rule = MakeRule(kind);
    rule->LoadFromArchive(archive);
    rules.push_back(std::move(rule));
  }
  if (inOrder) {
    if (&standard != &FStandard) FStandard = standard;
    FRules.clear();
    FStandardInUse = true;
  } else {
    FRules = std::move(rules);
    FStandardInUse = false;
  }
}

void TTMRecurrenceRuleList::SaveToArchive(TArch& archive) const {
  const int count = Count();
  archive.WriteInteger(count);
  for (int i = 0; i < count; ++i) {
    const ITMRecurrenceRule* rule = GetRule(i);
    archive.WriteInteger(rule->GetKind());
    rule->SaveToArchive(archive);
  }
}

void TTMRecurrenceRuleList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  ToSeparateRules();
  FRules.erase(FRules.begin() + index);
}
