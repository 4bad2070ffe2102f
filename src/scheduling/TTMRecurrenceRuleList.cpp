#include "TTMRecurrenceRuleList.h"

#include "Archive.h"
#include "Errors.h"
#include "ITMRecurrenceRuleFactory.h"

namespace {
// The fewest bytes a rule can take in a file: its kind code and the common
// fields (start, end kind, repeat count, end date).
constexpr uint64_t MinRuleBytes = 4 + 8 + 4 + 4 + 8;

std::unique_ptr<ITMRecurrenceRule> MakeRule(int kind) {
  auto rule = RecurrenceRuleFactory().CreateRule(kind);
  if (!rule) throw EReadError("Unknown recurrence rule kind " + std::to_string(kind) + ".");
  return rule;
}
}  // namespace

void TTMRecurrenceRuleList::Add(std::unique_ptr<ITMRecurrenceRule> rule) {
  if (rule) FRules.push_back(std::move(rule));
}

ITMRecurrenceRule* TTMRecurrenceRuleList::GetRule(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FRules[static_cast<size_t>(index)].get();
}

ITMRecurrenceRule* TTMRecurrenceRuleList::FindByKind(uint8_t kind) const {
  for (const auto& rule : FRules)
    if (rule->GetKind() == kind) return rule.get();
  return nullptr;
}

void TTMRecurrenceRuleList::CreateAllKinds() {
  Clear();
  for (int kind = 0; kind < RecurrenceKind::Count; ++kind)
    FRules.push_back(RecurrenceRuleFactory().CreateRule(kind));
}

void TTMRecurrenceRuleList::Assign(const ITMRecurrenceRuleList& source) {
  if (&source == this) return;
  std::vector<std::unique_ptr<ITMRecurrenceRule>> rules;
  rules.reserve(static_cast<size_t>(source.Count()));
  for (int i = 0; i < source.Count(); ++i) {
    const ITMRecurrenceRule* from = source.GetRule(i);
    auto rule = RecurrenceRuleFactory().CreateRule(from->GetKind());
    if (!rule) continue;
    rule->Assign(*from);
    rules.push_back(std::move(rule));
  }
  FRules = std::move(rules);
}

void TTMRecurrenceRuleList::LoadFromArchive(TArch& archive) {
  // Built aside and swapped in, so a failed read leaves the list as it was.
  const int32_t count = archive.ReadCount(MinRuleBytes);
  std::vector<std::unique_ptr<ITMRecurrenceRule>> rules;
  rules.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    auto rule = MakeRule(archive.ReadInteger());
    rule->LoadFromArchive(archive);
    rules.push_back(std::move(rule));
  }
  FRules = std::move(rules);
}

void TTMRecurrenceRuleList::SaveToArchive(TArch& archive) const {
  archive.WriteInteger(Count());
  for (const auto& rule : FRules) {
    archive.WriteInteger(rule->GetKind());
    rule->SaveToArchive(archive);
  }
}

void TTMRecurrenceRuleList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  FRules.erase(FRules.begin() + index);
}
