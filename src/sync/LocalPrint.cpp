/*
 * Feeds the values of a task, one after another, into a pair of running 64-bit hashes and returns
 * both as hex digits. Of sets the order and hands the same THash to Rule and Attendees, which add
 * their parts along the way. The order and the type width of the values shape the result, so
 * changing either makes prints recorded earlier stop matching.
 */
#include "LocalPrint.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "ICSRule.h"
#include "ITMAssignmentManager.h"
#include "ITMCategory.h"
#include "ITMKernel.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TaskResources.h"

namespace LocalPrint {
namespace {
// Two independent 64-bit hashes over the values, each value framed by its
// length, so that no two different sequences of values read alike.
class THash {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      FA = (FA ^ p[i]) * 0x100000001B3ull;
      // The added 1 lets a zero byte count as well. Multiplying carries changes only towards the
      // high bits, so the shift below brings them back down.
      FB = (FB + p[i] + 1) * 0xFF51AFD7ED558CCDull;
      FB ^= FB >> 29;
    }
  }
  // With the length first, "ab", "c" and "a", "bc" differ, though their characters run together as
  // "abc" in both.
  void Text(const std::string& text) {
    Number(static_cast<uint64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  // Hashes the value as it lies in memory, so T must be a plain type without padding or pointers.
  template <typename T>
  void Number(T value) {
    Bytes(&value, sizeof value);
  }
  // Mix works on copies, so the running state stays as it is. Each half gives 16 digits, highest
  // first, with leading zeros kept.
  std::string Hex() const {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint64_t part : {Mix(FA), Mix(FB)})
      for (int shift = 60; shift >= 0; shift -= 4) out += digits[(part >> shift) & 0xF];
    return out;
  }

 private:
  static uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
  }
  uint64_t FA = 0xCBF29CE484222325ull;
  uint64_t FB = 0x9E3779B97F4A7C15ull;
};

void Rule(THash& h, ITMTask& task) {
  const ITMRecurrenceRuleList* rules = task.GetRecurrenceRules();
  const ITMRecurrenceRule* rule = rules ? rules->FindByKind(task.GetRecurrenceKind()) : nullptr;
  // This flag tells a missing rule from one whose values happen to be zero.
  h.Number(rule != nullptr);
  if (!rule) return;
  const TIcsRule r = IcsRule::FromTaskRule(*rule);
  h.Number(r.Kind);
  h.Number(r.Start);
  h.Number(r.EndKind);
  h.Number(r.RepeatCount);
  h.Number(r.EndDate);
  h.Number(r.Hours);
  h.Number(r.Minutes);
  h.Number(r.EveryDays);
  h.Number(r.EveryWeeks);
  h.Number(r.WeekMode);
  h.Number(r.Months);
  h.Number(r.Days);
  h.Number(r.Weeks);
  h.Number(r.DayOfMonth);
  h.Number(r.EveryYears);
  // What the writing derives from the values (the RRULE or the exact text).
  h.Text(IcsRule::ToExactText(r));
}

// The order of the resources counts too: the same people listed differently give another print.
void Attendees(THash& h, ITMTask& task) {
  const std::vector<ITMResource*> resources = AssignedResources(task);
  h.Number(static_cast<uint64_t>(resources.size()));
  for (ITMResource* resource : resources) {
    h.Text(resource->GetEMail());
    h.Text(resource->GetName());
  }
}
}  // namespace

std::string Of(ITMTask& task, const std::string& zone) {
  THash h;
  h.Text(zone);
  h.Text(task.GetIdentifier());
  h.Text(task.GetName());
  const TTaskLines& note = task.GetNoteLines();
  h.Number(static_cast<uint64_t>(note.size()));
  for (const std::string& line : note) h.Text(line);
  h.Number(task.GetRecurrenceKind());
  // The lookup goes by the current kind, so rules the task holds for other kinds stay out of the
  // print.
  if (task.GetRecurrenceKind() != RecurrenceOnce) Rule(h, task);
  h.Number(task.GetHasDueDate());
  h.Number(task.GetDueDate());
  h.Number(task.GetPriority());
  h.Number(task.GetStatus());
  h.Text(task.GetStatusText());
  h.Number(task.GetCompleted());
  h.Number(task.GetDateCompleted());
  h.Number(task.GetPercentComplete());
  uint64_t depth = 0;
  // Walks from the task's category up to, but not including, the root, so renaming a parent
  // changes the print as well. The depth is known only after the walk and therefore follows the
  // names: "Reports" under "Work" adds "Reports", "Work", 2.
  for (const ITMCategory* c = task.GetCategory(); c && !c->IsRoot(); c = c->GetParent()) {
    h.Text(c->GetName());
    ++depth;
  }
  h.Number(depth);
  h.Text(task.GetHyperlink());
  Attendees(h, task);
  h.Number(task.GetReminder());
  h.Number(task.GetReminderKind());
  h.Number(task.GetLeadAmount());
  h.Number(task.GetLeadUnit());
  h.Number(task.GetReminderDate());
  h.Number(task.GetReminderTime());
  return h.Hex();
}
}  // namespace LocalPrint
