#pragma once
// Ordered list that owns its rules: a rule leaves the list only by being
// destroyed. A task's list holds one rule of every kind; the first rule of the
// task's selected kind is the one in use.
#include <cstdint>
#include <memory>

#include "ITMRecurrenceRule.h"

class TArch;

class ITMRecurrenceRuleList {
 public:
  virtual ~ITMRecurrenceRuleList() = default;

  virtual int Count() const = 0;
  // Appends and takes ownership.
  virtual void Add(std::unique_ptr<ITMRecurrenceRule> rule) = 0;
  // Zero-based; an index outside the list gives nullptr.
  virtual ITMRecurrenceRule* GetRule(int index) const = 0;
  // The first rule in list order of that kind, or nullptr.
  virtual ITMRecurrenceRule* FindByKind(uint8_t kind) const = 0;
  // Clears the list and appends six default rules, kinds 0 to 5 in order.
  virtual void CreateAllKinds() = 0;
  // Replaces the rules by copies of the source's rules, in order.
  virtual void Assign(const ITMRecurrenceRuleList& source) = 0;
  // Replaces the rules by those read from the archive; raises EReadError on a
  // count the archive cannot hold or an unknown kind code.
  virtual void LoadFromArchive(TArch& archive) = 0;
  virtual void SaveToArchive(TArch& archive) const = 0;
  // Destroys the rule at the index (ignored outside the list) / every rule.
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
};
