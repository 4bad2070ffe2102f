/*
 * Turns in-memory descriptions of a to-do database into the bytes of a chosen format version.
 * TDbFile::Bytes drives it, sending header, categories, tasks, filter and the later sections
 * through one TDbFileWriter, and hands the version down so tasks and resources can drop newer
 * fields. Values carry no tags, so the order of the calls is the format.
 */
#include "DbFileWriter.h"

#include <array>
#include <cstdio>

void TDbRule::Write(TDbFileWriter& w) const {
  w.Int(Kind).Double(StartDate).Int(EndKind).Int(RepeatCount).Double(EndDate);
  switch (Kind) {
    case 0: w.Int(A).Int(B); break;
    case 1: w.Int(A); break;
    case 2:
      w.Int(B).Int(A);
      // Kind 2 stores B before A, unlike kind 0, and adds 24 bytes; kind 3 adds 12. No length
      // precedes them, so a wrong count shifts everything after it.
      for (int i = 0; i < 12 + 7 + 5; ++i) w.Byte(1);
      break;
    case 3:
      w.Int(A);
      for (int i = 0; i < 12; ++i) w.Byte(1);
      break;
    case 4: w.Int(A); break;
    default: break;
  }
}

std::vector<TDbRule> SixRules(double start) {
  std::vector<TDbRule> rules;
  for (int k = 0; k < 6; ++k) {
    TDbRule r;
    r.Kind = k;
    r.StartDate = start;
    r.EndDate = start;
    r.A = 1;
    r.B = 0;
    rules.push_back(r);
  }
  return rules;
}

void TDbTask::Write(TDbFileWriter& w, int32_t version) const {
  w.Str(Identifier).Str(Name).Lines(Note).Byte(Priority).Byte(HasDueDate).Double(DueDate).Byte(Completed);
  w.Str(Category).Byte(Reminder).Double(ReminderDate).Double(ReminderTime).Str(ReminderSound).Str(ReminderEMail);
  w.Byte(ReminderMsgBox).Int(Percent).Byte(Status).Double(Created).Double(Opened).Double(CompletedDate);
  w.Double(Modified).Str(Hyperlink);
  // Version 13, for example, gets rules and reminder fields but stops before DueDateValue.
  if (version >= 12) {
    w.Int(static_cast<int32_t>(Rules.size()));
    for (const auto& r : Rules) r.Write(w);
    w.Int(RecurrenceKind).Int(LastRecurrenceKind);
  }
  if (version >= 13) w.Int(ReminderKind).Int(LeadAmount).Int(LeadUnit).Double(ReminderOccurrence).Double(NextReminder);
  if (version >= 14) w.Double(DueDateValue);
  if (version >= 17) w.Lines(RichNote);
  if (version >= 18) w.Double(Estimated).Double(Actual);
}

void TDbResource::Write(TDbFileWriter& w, int32_t version) const {
  w.Str(Identifier).Str(Name).Str(EMail).Str(Address).Str(Phone).Str(JobTitle);
  if (version >= 9) w.Str(ToDoFileName);
  if (version >= 11) w.Str(Department);
}

// childCount goes out before the callback runs, so children must write exactly that many records.
void WriteCategory(TDbFileWriter& w, const std::string& identifier, const std::string& name, int32_t image,
                   const std::function<void(TDbFileWriter&)>& children, int32_t childCount) {
  w.Str(identifier).Str(name).Int(image).Int(childCount);
  if (children) children(w);
}

std::string TDbFile::Bytes() const {
  TDbFileWriter w;
  w.Header(Version, Kind, Protected, Password);
  // A callback replaces the count as well, so it must first write the number of top-level
  // categories.
  if (Categories) {
    Categories(w);
  } else {
    w.Int(1);
    WriteCategory(w, TestId(90), "Work", 3);
  }
  w.Int(static_cast<int32_t>(Tasks.size()));
  for (const auto& t : Tasks) t.Write(w, Version);
  w.Byte(DoneFilter).Double(FilterDate).Byte(DueDateFilter).Int(static_cast<int32_t>(FilterCategories.size()));
  for (const auto& c : FilterCategories) w.Str(c);
  if (Version >= 8) {
    w.Int(static_cast<int32_t>(Resources.size()));
    for (const auto& r : Resources) r.Write(w, Version);
    w.Int(static_cast<int32_t>(Assignments.size()));
    for (const auto& a : Assignments) w.Str(a[0]).Str(a[1]).Str(a[2]).Str(a[3]);
  }
  if (Version >= 10) {
    // Raw adds no count or length, so Layouts must hold the complete section.
    if (Layouts.empty())
      w.Int(0).Str("").Str("");
    else
      w.Raw(Layouts);
  }
  return w.Bytes();
}

std::string TestId(int n) {
  char buffer[64];
  // Pads to twelve decimal digits: 90 ends in 000000000090.
  std::snprintf(buffer, sizeof buffer, "{00000000-0000-0000-0000-%012d}", n);
  return buffer;
}
