/*
 * Folds the single occurrences of recurring to-dos into the to-do that holds the series, so that
 * one entry per series is left. Fold groups the instances by identifier and hands every group to
 * FoldInto, which completes the series' current occurrence as long as an instance completed for it
 * is found, and warns about the rest. The rule is rebuilt from the series on each step, because
 * CompleteOccurrence changes its start and repeat count. The vector is compacted last, since the
 * groups hold pointers into it.
 */
#include "ICSSeries.h"

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "FormatSettings.h"
#include "ICSTodo.h"
#include "RecurrenceCalendar.h"
#include "TTMRecurrenceRuleFactory.h"
#include "Translate.h"

namespace {
void Warn(std::vector<std::string>& warnings, int line, const std::string& text) {
  warnings.push_back(PlTrArgs(PlTr("ICSImport", "Line %1: %2"), {std::to_string(line), text}));
}

std::string OccurrenceText(TDateTime moment) { return Format::DateTime(moment); }

// The series' current occurrence: the due date of its task.
TDateTime CurrentOccurrence(const ITMRecurrenceRule& rule) {
  // Asking from a minute before the start lets the start itself be the answer when it is an
  // occurrence.
  return rule.GetNextOccurrence(rule.GetStartDate() - OneMinute);
}

// Completes the current occurrence of a recurring to-do, as the task manager
// completes one of a task: the series moves to the next occurrence and loses
// a repeat, or it ends and the to-do is done, due at that occurrence.
void CompleteOccurrence(TIcsTodo& series, const TIcsTodo& instance) {
  std::unique_ptr<ITMRecurrenceRule> rule = TTMRecurrenceRuleFactory().CreateRule(series.Rule.Kind);
  IcsRule::ToTaskRule(series.Rule, *rule);
  const TDateTime due = CurrentOccurrence(*rule);
  const uint8_t endKind = rule->GetEndKind();
  // The end is lifted for this query so that the next date comes from the pattern alone; whether
  // the series ends is decided below from its own count and end date.
  rule->SetEndKind(RecurrenceEnd::Never);
  const TDateTime next = rule->GetNextOccurrence(due);
  rule->SetEndKind(endKind);
  // A next moment that is not later than the current one means the pattern has run out.
  bool last = CompareMoments(next, due) <= 0;
  if (!last && endKind == RecurrenceEnd::AfterRepeats) {
    // With 3 repeats left, completing one leaves 2; with 1 left, this was the last.
    if (series.Rule.RepeatCount <= 1)
      last = true;
    else
      --series.Rule.RepeatCount;
  } else if (!last && endKind == RecurrenceEnd::OnDate) {
    // An end date equal to the next occurrence already ends the series.
    last = CompareMoments(series.Rule.EndDate, next) <= 0;
  }
  if (!last) {
    // Moving the start is what makes the next occurrence the current one for the following pass.
    series.Rule.Start = next;
    return;
  }
  series.Recurring = false;
  series.Rule.Kind = RecurrenceKind::Once;
  series.HasDue = true;
  series.Due = due;
  series.Completed = true;
  series.Percent = 100;
  if (series.Status != StatusCancelled) series.Status = StatusOk;
  series.HasCompletedAt = instance.HasCompletedAt;
  series.CompletedAt = instance.CompletedAt;
}

// Whole minutes serve as keys, because two moments computed differently can differ in their last
// bits; 0.25 of a day gives 360.
int64_t MinuteOf(TDateTime moment) { return std::llround(moment * MinutesPerDay); }

// Takes the instances by value, as the list is cut down to the unused ones before the warnings are
// written.
void FoldInto(TIcsTodo& series, std::vector<const TIcsTodo*> instances, std::vector<std::string>& warnings) {
  if (series.Recurring) {
    // Completed occurrences, one after the other from the current one.
    std::multimap<int64_t, size_t> completed;
    for (size_t i = 0; i < instances.size(); ++i)
      if (instances[i]->Completed) completed.emplace(MinuteOf(instances[i]->RecurrenceId), i);
    std::vector<bool> used(instances.size(), false);
    // Ends at the first occurrence without a completed instance. A daily series from 1 March with
    // 1, 2 and 4 March completed moves to 3 March; the instance of the 4th then gets a warning.
    while (series.Recurring && !completed.empty()) {
      std::unique_ptr<ITMRecurrenceRule> rule = TTMRecurrenceRuleFactory().CreateRule(series.Rule.Kind);
      IcsRule::ToTaskRule(series.Rule, *rule);
      const auto found = completed.find(MinuteOf(CurrentOccurrence(*rule)));
      if (found == completed.end()) break;
      CompleteOccurrence(series, *instances[found->second]);
      used[found->second] = true;
      completed.erase(found);
    }
    std::vector<const TIcsTodo*> rest;
    for (size_t i = 0; i < instances.size(); ++i)
      if (!used[i]) rest.push_back(instances[i]);
    instances = std::move(rest);
  }
  for (const TIcsTodo* instance : instances) {
    const std::string occurrence = OccurrenceText(instance->RecurrenceId);
    if (!series.Recurring)
      Warn(warnings, instance->Line,
           PlTrArgs(PlTr("ICSImport",
                         "the change to the occurrence of %1 (RECURRENCE-ID) was left out: the task does not repeat in Plenvar."),
                    {occurrence}));
    else if (instance->Completed)
      Warn(warnings, instance->Line,
           PlTrArgs(PlTr("ICSImport", "the occurrence of %1 (RECURRENCE-ID) is completed, but it is not the series' "
                                      "current occurrence; the series was left as it is."),
                    {occurrence}));
    else
      Warn(warnings, instance->Line,
           PlTrArgs(PlTr("ICSImport", "the change to the occurrence of %1 (RECURRENCE-ID) was left out: Plenvar keeps "
                                      "one task for the whole series."),
                    {occurrence}));
  }
}
}  // namespace

namespace IcsSeries {
void Fold(std::vector<TIcsTodo>& todos, std::vector<std::string>& warnings) {
  bool any = false;
  for (const TIcsTodo& t : todos) any = any || t.HasRecurrenceId;
  if (!any) return;
  // The series of every UID, then its instances in file order.
  std::unordered_map<std::string, size_t> seriesOf;
  // The first to-do with an identifier is taken as its series; emplace ignores later ones.
  for (size_t i = 0; i < todos.size(); ++i)
    if (!todos[i].HasRecurrenceId) seriesOf.emplace(todos[i].Identifier, i);
  std::unordered_map<size_t, std::vector<const TIcsTodo*>> instancesOf;
  std::vector<size_t> seriesOrder;
  std::vector<bool> keep(todos.size(), true);
  for (size_t i = 0; i < todos.size(); ++i) {
    TIcsTodo& t = todos[i];
    if (!t.HasRecurrenceId) continue;
    const auto found = seriesOf.find(t.Identifier);
    if (found == seriesOf.end()) {
      // The first instance of a series the file does not hold stands in for it.
      seriesOf.emplace(t.Identifier, i);
      Warn(warnings, t.Line,
           PlTr("ICSImport", "the to-do is one occurrence (RECURRENCE-ID) of a series that is not in the file; it was "
                             "imported as a task of its own."));
      t.HasRecurrenceId = false;
      continue;
    }
    // Remembers the series by their first instance, so the warnings do not follow the order of the
    // hash map.
    if (instancesOf.find(found->second) == instancesOf.end()) seriesOrder.push_back(found->second);
    instancesOf[found->second].push_back(&t);
    keep[i] = false;
  }
  for (size_t index : seriesOrder) FoldInto(todos[index], instancesOf[index], warnings);
  std::vector<TIcsTodo> kept;
  kept.reserve(todos.size());
  for (size_t i = 0; i < todos.size(); ++i)
    if (keep[i]) kept.push_back(std::move(todos[i]));
  todos = std::move(kept);
}
}  // namespace IcsSeries
