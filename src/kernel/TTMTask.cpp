/*
 * Holds one task's state, derives its due date, reminder moment and display texts, and keeps
 * dependent fields in step. Most setters ignore an unchanged value and otherwise store it and
 * stamp the modification date; while the task is being restored the stamp is 0. The due date comes
 * from the rule of the current recurrence kind, with the stored value as fallback.
 * RecalcNextReminder turns the reminder settings into a pending moment, and CheckReminder later
 * uses that moment up. Completing a one-off task changes it in place, while completing a series is
 * passed to the task manager.
 */
#include "TTMTask.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <limits>

#include "Clock.h"
#include "FormatSettings.h"
#include "ITMTaskManager.h"
#include "ITMRecurrenceRule.h"
#include "TTMRecurrenceRuleList.h"
#include "Translate.h"

namespace {

// The position in each array is the enum's number, and the caption switches below repeat the same
// order. These names are untranslated and are matched exactly when read back.
const std::array<std::string, 6> PriorityNames = {"Lowest", "Low", "Normal", "High", "Highest", "Urgent"};
const std::array<std::string, 6> StatusNames = {"Created", "Open", "Waiting", "Put On Hold", "Cancelled", "Ok"};
// Functions returning a reference need a lasting object to refer to when the number is out of
// range.
const std::string NoText;

int IndexOfName(const std::array<std::string, 6>& names, const std::string& text) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  return -1;
}

// Short date, a space and the time as two-digit hour and minute.
std::string StampText(TDateTime value) { return Format::ShortDate(value) + " " + Format::FormatMoment("HH:mm", value); }

// Whole minutes, half to even. The value is first snapped to a millionth of a
// minute so that a duration meant as 2.5 minutes rounds as 2.5 even when the
// division by 1440 left it a hair above or below.
int64_t RoundToMinutes(double days) {
  // Infinity and NaN count as no duration.
  if (!std::isfinite(days)) return 0;
  days = std::clamp(days, -1e9, 1e9);  // keeps the conversion below defined
  const double minutes = std::round(days * MinutesPerDay * 1e6) / 1e6;
  // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
  // put back. 2.5 gives 2 and 3.5 gives 4.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(minutes);
  std::fesetround(saved);
  return static_cast<int64_t>(rounded);
}

}  // namespace

const std::string& TaskPriorityText(int value) {
  return value >= 0 && value < 6 ? PriorityNames[static_cast<size_t>(value)] : NoText;
}
const std::string& TaskStatusText(int value) {
  return value >= 0 && value < 6 ? StatusNames[static_cast<size_t>(value)] : NoText;
}
// Translated, unlike TaskPriorityText, so the result is not suited to TaskPriorityFromText.
std::string TaskPriorityCaption(int value) {
  switch (value) {
    case 0: return PlTr("Task", "Lowest");
    case 1: return PlTr("Task", "Low");
    case 2: return PlTr("Task", "Normal");
    case 3: return PlTr("Task", "High");
    case 4: return PlTr("Task", "Highest");
    case 5: return PlTr("Task", "Urgent");
    default: return {};
  }
}
std::string TaskStatusCaption(int value) {
  switch (value) {
    case 0: return PlTr("Task", "Created");
    case 1: return PlTr("Task", "Open");
    case 2: return PlTr("Task", "Waiting");
    case 3: return PlTr("Task", "Put On Hold");
    case 4: return PlTr("Task", "Cancelled");
    case 5: return PlTr("Task", "Ok");
    default: return {};
  }
}
// Gives -1 when the text is not exactly one of the names, letter case included.
int TaskPriorityFromText(const std::string& text) { return IndexOfName(PriorityNames, text); }
int TaskStatusFromText(const std::string& text) { return IndexOfName(StatusNames, text); }

// Skips the date stamps and the rule creation of the default constructor. Until rules are
// assigned, GetDueDate can only fall back on the stored value.
TTMTask::TTMTask(TWithoutRules) : ITMTask(TNoIdentifier{}) {}

TTMTask::TTMTask() {
  // One clock reading serves all fields, so the dates of a new task agree with each other and with
  // the start of its rules.
  const TDateTime now = Clock::Now();
  FDateCreated = now;
  FDateOpened = now;
  FDateCompleted = now;
  FDateModified = now;
  FReminderOccurrence = now;
  FDueDateValue = DateOf(now);
  FReminderDate = DateOf(now);
  FReminderTime = TimeOf(now);
  // A new task falls due at its creation moment (while it has no due date):
  // the rules start then.
  FRecurrenceRules.CreateAllKinds(now);
}

TTMTask::~TTMTask() = default;

// The rarely filled texts share one block that is allocated on the first write. The setters
// compare before calling this, so an unchanged value allocates nothing.
TTMTask::TSideTexts& TTMTask::MutableSide() {
  if (!FSide) FSide = std::make_unique<TSideTexts>();
  return *FSide;
}

// Neither this nor SetResourceNames counts as an edit: the modification date stays as it was.
void TTMTask::SetResourceDepartments(const std::string& value) {
  if (value != GetResourceDepartments()) MutableSide().ResourceDepartments = value;
}

void TTMTask::SetResourceNames(const std::string& value) {
  if (value != GetResourceNames()) MutableSide().ResourceNames = value;
}

// While restoring, dates are set to 0 instead of the present moment.
TDateTime TTMTask::Stamp() const { return FRestoring ? 0 : Clock::Now(); }

void TTMTask::Modified() { FDateModified = Stamp(); }

ITMRecurrenceRule* TTMTask::GetCurrentRule() const { return FRecurrenceRules.FindByKind(FRecurrenceKind); }

TDateTime TTMTask::GetDueDate() const {
  ITMRecurrenceRule* rule = GetCurrentRule();
  // A list read from a file may lack the kind in use: the stored value stands in.
  if (!rule) return FDueDateValue;
  // The search begins one minute before the start so that the start itself can be the answer: a
  // rule starting at 09:00 is asked from 08:59.
  return rule->GetNextOccurrence(rule->GetStartDate() - OneMinute);
}

int TTMTask::GetDaysLeft() const {
  // Counts from today's midnight and rounds down: due today at 15:00 is 0.625 and gives 0, due
  // yesterday at 15:00 is -0.375 and gives -1. The tests below are negated so that NaN, which
  // fails every comparison, is caught by the first one and gives the smallest int.
  const double days = std::floor(GetDueDate() - Clock::Today());
  // A damaged file can hold any double; keep the conversion defined.
  if (!(days > -2147483648.0)) return std::numeric_limits<int>::min();
  if (!(days < 2147483647.0)) return std::numeric_limits<int>::max();
  return static_cast<int>(days);
}

double TTMTask::GetTimeLeft() const { return GetDueDate() - Clock::Now(); }

std::string TTMTask::GetTimeLeftText() const {
  if (!FHasDueDate) return {};
  const double x = GetTimeLeft();
  // The limit of 1e9 days also keeps the milliseconds within 64 bits: 8.64e16 against a maximum of
  // about 9.2e18.
  if (!std::isfinite(x) || std::fabs(x) > 1e9) return {};
  // Whole milliseconds, so that exactly one hour left is not read as 59 minutes
  // and a few femtodays.
  int64_t ms = std::llround(x * SecondsPerDay * 1000.0);
  std::string text;
  // The sign is taken off first so that the divisions work on a positive amount: 90 minutes
  // overdue is split into 1 hour and 30 minutes behind a single minus.
  if (ms < 0) {
    text = "-";
    ms = -ms;
  }
  constexpr int64_t msPerDay = 86400000, msPerHour = 3600000, msPerMinute = 60000;
  const int64_t days = ms / msPerDay;
  const int64_t rest = ms % msPerDay;
  const int64_t hours = rest / msPerHour;
  const int64_t minutes = (rest % msPerHour) / msPerMinute;
  if (days > 0) text += PlTrArgs(PlTr("TTMTask", "%1d"), {std::to_string(days)});
  if (hours > 0) text += " " + PlTrArgs(PlTr("TTMTask", "%1h"), {std::to_string(hours)});
  // Minutes are added even when they are 0, so there is always a figure to show. Remaining seconds
  // are cut off: 59 seconds left reads as 0 minutes.
  text += " " + PlTrArgs(PlTr("TTMTask", "%1m"), {std::to_string(minutes)});
  return text;
}

// The result is in days, so it can be subtracted from a date directly: 90 minutes give 0.0625. An
// unknown unit means no lead.
double TTMTask::GetReminderLead() const {
  switch (FLeadUnit) {
    case LeadMinutes: return FLeadAmount / 1440.0;
    case LeadHours: return FLeadAmount / 24.0;
    case LeadDays: return static_cast<double>(FLeadAmount);
    case LeadWeeks: return FLeadAmount * 7.0;
    default: return 0;
  }
}

// 0 stands for no pending reminder, whether it is switched off or already used up.
TDateTime TTMTask::GetEffectiveReminder() const { return FReminder && FNextReminder > 0 ? FNextReminder : 0; }

int TTMTask::GetAttributeFlags() const {
  int flags = 0;
  if (!FNote.Empty()) flags |= AttributeNote;
  if (FReminder) flags |= AttributeAlarm;
  if (FRecurrenceKind != RecurrenceOnce) flags |= AttributeRecurrence;
  if (!GetHyperlink().empty()) flags |= AttributeLink;
  return flags;
}

// Tests the same four conditions as GetAttributeFlags, in the same order; keep the two in step.
// Each word is closed by a semicolon, the last one included.
std::string TTMTask::GetAttributeText() const {
  std::string text;
  if (!FNote.Empty()) text += PlTr("TTMTask", "Note") + ";";
  if (FReminder) text += PlTr("TTMTask", "Alarm") + ";";
  if (FRecurrenceKind != RecurrenceOnce) text += PlTr("TTMTask", "Recurrence") + ";";
  if (!GetHyperlink().empty()) text += PlTr("TTMTask", "Link") + ";";
  return text;
}

std::string TTMTask::GetNextReminderText() const {
  // With nothing pending (a series waiting for its next occurrence) there is
  // no moment to show.
  const TDateTime reminder = GetEffectiveReminder();
  if (!FReminder || reminder <= 0) return {};
  return Format::DateTime(reminder);
}

std::string TTMTask::GetDateCreatedText() const { return StampText(FDateCreated); }
std::string TTMTask::GetDateModifiedText() const { return StampText(FDateModified); }
// FDateCompleted holds the creation moment from the start, so it means something only once the
// task is completed.
std::string TTMTask::GetDateCompletedText() const { return FCompleted ? StampText(FDateCompleted) : std::string(); }
std::string TTMTask::GetDateOpenedText() const {
  // Likewise, FDateOpened is just the creation moment while the status is still the initial one.
  return FStatus != StatusCreated ? StampText(FDateOpened) : std::string();
}
std::string TTMTask::GetStatusText() const { return TaskStatusText(FStatus); }
std::string TTMTask::GetPriorityText() const { return TaskPriorityText(FPriority); }
std::string TTMTask::GetPercentCompleteText() const { return std::to_string(FPercentComplete) + " %"; }
std::string TTMTask::GetDaysLeftText() const { return FHasDueDate ? std::to_string(GetDaysLeft()) : std::string(); }
std::string TTMTask::GetDueDateText() const { return FHasDueDate ? Format::DateTime(GetDueDate()) : std::string(); }
std::string TTMTask::GetEstimatedTimeText() const { return DurationText(FEstimatedTime); }
std::string TTMTask::GetActualTimeText() const { return DurationText(FActualTime); }

namespace {
// The forms of the duration units: one and many of minutes, hours, days, weeks.
enum TUnitForm { Minute, Minutes, Hour, Hours, Day, Days, Week, Weeks };

// The number goes where %1 stands. DurationUnits strips that mark from the same patterns, so the
// words shown and the words listed cannot drift apart.
std::string UnitPattern(TUnitForm form) {
  switch (form) {
    case Minute: return PlTr("TTMTask", "%1 minute");
    case Minutes: return PlTr("TTMTask", "%1 minutes");
    case Hour: return PlTr("TTMTask", "%1 hour");
    case Hours: return PlTr("TTMTask", "%1 hours");
    case Day: return PlTr("TTMTask", "%1 day");
    case Days: return PlTr("TTMTask", "%1 days");
    case Week: return PlTr("TTMTask", "%1 week");
    case Weeks: return PlTr("TTMTask", "%1 weeks");
  }
  return "%1";
}

std::string WithUnit(const std::string& number, TUnitForm form) { return PlTrArgs(UnitPattern(form), {number}); }
}  // namespace

std::string TTMTask::DurationText(double days) {
  const int64_t m = RoundToMinutes(days);
  if (m >= 10080 && m % 10080 == 0) {
    const int64_t weeks = m / 10080;
    return WithUnit(std::to_string(weeks), weeks == 1 ? Week : Weeks);
  }
  // Passes when the day count has at most two decimals: for 1800 minutes, 180000 divides by 1440
  // to 125, hence 1.25 days.
  if (m >= 1440 && (m * 100) % 1440 == 0)
    return WithUnit(Format::Float(static_cast<double>(m) / 1440.0), m == 1440 ? Day : Days);
  // Negative durations end here as well, since they are below 60, and are shown in plain minutes.
  if (m < 60 || (m * 10) % 60 != 0) return WithUnit(std::to_string(m), m == 1 ? Minute : Minutes);
  return WithUnit(Format::Float(static_cast<double>(m) / 60.0), m == 60 ? Hour : Hours);
}

// Lists the unit words of the current translation with their length in minutes, such as "hour"
// with 60. A translation using one word for singular and plural yields it twice with the same
// length.
std::vector<TTMTask::TDurationUnit> TTMTask::DurationUnits() {
  static const std::pair<TUnitForm, double> forms[] = {{Minute, 1},   {Minutes, 1},   {Hour, 60},    {Hours, 60},
                                                      {Day, 1440},   {Days, 1440},   {Week, 10080}, {Weeks, 10080}};
  std::vector<TDurationUnit> units;
  for (const auto& [form, minutes] : forms) {
    std::string word = UnitPattern(form);
    const size_t at = word.find("%1");
    if (at != std::string::npos) word.erase(at, 2);
    // Trimming both ends leaves the bare word whether a translation puts the number before or
    // after it.
    const size_t b = word.find_first_not_of(' '), e = word.find_last_not_of(' ');
    // A pattern holding nothing but the number has no word to offer.
    if (b == std::string::npos) continue;
    units.push_back({word.substr(b, e - b + 1), minutes});
  }
  return units;
}

// Setters -------------------------------------------------------------------

void TTMTask::SetCompleted(bool value) {
  if (value == FCompleted) return;
  // Reopening takes this branch for a series too; only completing a series goes to the manager.
  // Without a manager, that request changes nothing.
  if (FRecurrenceKind == RecurrenceOnce || !value) {
    FCompleted = value;
    if (value) {
      SetPercentComplete(100);
      FDateCompleted = Stamp();
      // This also clears the pending moment, so a finished task no longer reminds.
      SetReminder(false);
      // A cancelled task keeps that status when it is completed. One still in the initial status
      // also gets its opening date here, through SetStatus.
      if (FStatus != StatusCancelled && FStatus != StatusOk) SetStatus(StatusOk);
    } else {
      // Only a full 100 is taken back; a partial value such as 40 is the user's own and stays.
      if (FPercentComplete == 100) SetPercentComplete(0);
      if (FStatus == StatusCancelled || FStatus == StatusOk) SetStatus(StatusOpen);
    }
    Modified();
    return;
  }
  // One occurrence of a series: the manager adds a completed copy and moves
  // the series on; this task stays open.
  if (FTaskManager) FTaskManager->CompleteRecurring(this);
}

void TTMTask::SetCategory(ITMCategory* category) {
  if (category == FCategory) return;
  FCategory = category;
  Modified();
}

void TTMTask::SetPercentComplete(int32_t value) {
  if (value == FPercentComplete) return;
  FPercentComplete = value;
  Modified();
}

void TTMTask::SetDueDate(TDateTime value) {
  // The once rule follows even when the stored value is unchanged: a new task
  // given today's midnight must fall due then, not at its creation moment.
  if (FRecurrenceKind == RecurrenceOnce)
    if (ITMRecurrenceRule* once = FRecurrenceRules.FindByKind(RecurrenceOnce)) once->SetStartDate(value);
  if (value == FDueDateValue) return;
  // For a repeating kind only this stored value changes; GetDueDate goes on answering from that
  // kind's rule.
  FDueDateValue = value;
  Modified();
}

void TTMTask::SetEstimatedTime(double value) {
  if (value == FEstimatedTime) return;
  FEstimatedTime = value;
  Modified();
}

void TTMTask::SetActualTime(double value) {
  if (value == FActualTime) return;
  FActualTime = value;
  Modified();
}

void TTMTask::SetHasDueDate(bool value) {
  if (value == FHasDueDate) return;
  FHasDueDate = value;
  Modified();
}

void TTMTask::SetReminder(bool value) {
  // Done before the comparison, so that a leftover moment is cleared even when the reminder is
  // already off.
  if (!value) FNextReminder = 0;
  if (value == FReminder) return;
  // Switching on does not work out a moment; RecalcNextReminder has to follow.
  FReminder = value;
  Modified();
}

void TTMTask::SetPriority(TTaskPriority value) {
  if (value == FPriority) return;
  FPriority = value;
  Modified();
}

// Changes the setting only. As with the reminder's time, kind and lead, the pending moment stays
// as it was until RecalcNextReminder runs.
void TTMTask::SetReminderDate(TDateTime value) {
  if (value == FReminderDate) return;
  FReminderDate = value;
  Modified();
}

void TTMTask::SetReminderEMail(const std::string& value) {
  if (value == GetReminderEMail()) return;
  MutableSide().ReminderEMail = value;
  Modified();
}

void TTMTask::SetReminderSound(const std::string& value) {
  if (value == GetReminderSound()) return;
  MutableSide().ReminderSound = value;
  Modified();
}

void TTMTask::SetReminderMsgBox(bool value) {
  if (value == FReminderMsgBox) return;
  FReminderMsgBox = value;
  Modified();
}

void TTMTask::SetReminderTime(TDateTime value) {
  if (value == FReminderTime) return;
  FReminderTime = value;
  Modified();
}

// The caller may edit the returned lines, so the rich note gets its own copy first; otherwise the
// edit would show in both. Handing out the lines does not stamp the modification date.
TTaskLines& TTMTask::GetNote() {
  SeparateRichNote();
  return FNote.MutableLines();
}

TTaskLines& TTMTask::GetRichNote() {
  SeparateRichNote();
  return FRichNote.MutableLines();
}

// While FRichIsNote is set, the plain note stands for both and FRichNote is not filled. This must
// run before the plain note changes.
void TTMTask::SeparateRichNote() {
  if (!FRichIsNote) return;
  FRichNote = FNote;
  FRichIsNote = false;
}

void TTMTask::SetNote(const TTaskLines& lines) {
  if (FNote.SameAs(lines)) return;
  // Must precede SetLines: when the shared text "a" becomes "b", the rich note has to keep "a".
  SeparateRichNote();
  FNote.SetLines(lines);
  Modified();
}

void TTMTask::SetNote(TTaskLines&& lines) {
  if (FNote.SameAs(lines)) return;
  SeparateRichNote();
  FNote.SetLines(std::move(lines));
  Modified();
}

void TTMTask::SetRichNote(const TTaskLines& lines) {
  // Dropping the flag is enough, since the shared text would be overwritten at once. Unlike
  // SetNote, this leaves the modification date alone.
  FRichIsNote = false;
  FRichNote.SetLines(lines);
}

void TTMTask::SetRichNote(TTaskLines&& lines) {
  FRichIsNote = false;
  FRichNote.SetLines(std::move(lines));
}

void TTMTask::SetStoredNotes(std::string&& note, std::string&& richNote) {
  FNote.SetText(std::move(note));
  FRichNote.SetText(std::move(richNote));
  // Tested on the members because the arguments have been moved from. An empty rich note beside a
  // filled plain one means that both share the text; two empty notes are not marked as shared.
  FRichIsNote = FRichNote.Empty() && !FNote.Empty();
}

// Sets the status alone: neither the completed flag nor the modification date follows.
// SetCompleted is the way to finish a task.
void TTMTask::SetStatus(TTaskStatus value) {
  // The opening date is set only when the task leaves the initial status for open or ok. Going to
  // waiting first leaves it at its earlier value, even if the task is opened later.
  if (FStatus == StatusCreated && (value == StatusOpen || value == StatusOk)) FDateOpened = Stamp();
  FStatus = value;
}

void TTMTask::SetHyperlink(const std::string& value) {
  if (value == GetHyperlink()) return;
  MutableSide().Hyperlink = value;
  Modified();
}

void TTMTask::AssignRecurrenceRules(const ITMRecurrenceRuleList& rules) {
  if (&rules == &FRecurrenceRules) return;
  FRecurrenceRules.Assign(rules);
}

void TTMTask::SetRecurrenceKind(uint8_t value) {
  FRecurrenceKind = value;
  // A series as a whole is never completed, only its occurrences, so a completed task is reopened
  // when it starts to repeat.
  if (value != RecurrenceOnce) SetCompleted(false);
}

void TTMTask::SetLastRecurrenceKind(uint8_t value) {
  if (value == FLastRecurrenceKind) return;
  FLastRecurrenceKind = value;
  Modified();
}

void TTMTask::SetReminderKind(uint8_t value) {
  if (value == FReminderKind) return;
  FReminderKind = value;
  Modified();
}

void TTMTask::SetNextReminder(TDateTime value) {
  if (value == FNextReminder) return;
  FNextReminder = value;
  Modified();
}

void TTMTask::SetLeadUnit(uint8_t value) {
  if (value == FLeadUnit) return;
  FLeadUnit = value;
  Modified();
}

void TTMTask::SetLeadAmount(int32_t value) {
  if (value == FLeadAmount) return;
  FLeadAmount = value;
  Modified();
}

void TTMTask::IncreasePriority() {
  // At either end of the scale the value stays put, so the cast below cannot leave the enum.
  if (FPriority >= PriorityUrgent) return;
  SetPriority(static_cast<TTaskPriority>(FPriority + 1));
}

void TTMTask::DecreasePriority() {
  if (FPriority == PriorityLowest) return;
  SetPriority(static_cast<TTaskPriority>(FPriority - 1));
}

// Reminders -----------------------------------------------------------------

bool TTMTask::CheckReminder(TDateTime now) {
  // A reminder falling exactly on this moment is due. One missed earlier still fires at the next
  // check, however late.
  if (!FReminder || FCompleted || FNextReminder == 0 || FNextReminder > now) return false;
  // These kinds have no later occurrence to wait for, so the reminder itself is switched off along
  // with its moment.
  if (FReminderKind == ReminderAtMoment || (FReminderKind == ReminderBeforeDue && FRecurrenceKind == RecurrenceOnce)) {
    SetNextReminder(0);
    SetReminder(false);
    return true;
  }
  // A before-due reminder of a series comes back when the series moves on. A
  // kind no editor writes (a damaged or foreign file) fires once as well and
  // is used up, so it is neither lost unseen nor pending for ever.
  SetNextReminder(0);
  return true;
}

void TTMTask::RecalcNextReminder() {
  // Cleared first, so that every path that sets no new moment, such as a before-due reminder
  // without a due date, leaves nothing pending.
  SetNextReminder(0);
  if (!FReminder) return;
  if (FReminderKind == ReminderAtMoment) {
    // The day comes from one field and the time of day from the other; whatever else either holds
    // is ignored.
    SetNextReminder(DateOf(FReminderDate) + TimeOf(FReminderTime));
  } else if (FReminderKind == ReminderBeforeDue && FHasDueDate) {
    // Remembers which occurrence the reminder belongs to. Due at 10:00 with a lead of 30 minutes,
    // it is set for 09:30.
    FReminderOccurrence = GetDueDate();
    SetNextReminder(FReminderOccurrence - GetReminderLead());
  }
}

// Makes this task a completed copy of the source. Fields are mostly written directly, because the
// setters would stamp dates and trigger side effects. The recurrence kind and the rules are not
// taken over.
void TTMTask::CopyFrom(const TTMTask& source) {
  SetName(source.GetName());
  // The copy gets a block of its own, so later edits to either task do not reach the other.
  FSide = source.FSide ? std::make_unique<TSideTexts>(*source.FSide) : nullptr;
  FHasDueDate = source.FHasDueDate;
  FReminder = source.FReminder;
  FCompleted = source.FCompleted;
  // Takes the computed due date rather than the stored one, so a copy of a series is fixed to the
  // current occurrence. The setter may stamp the modification date, which the source's value
  // replaces further down.
  SetDueDate(source.GetDueDate());
  FReminderDate = source.FReminderDate;
  FReminderTime = source.FReminderTime;
  FNote = source.FNote;
  FRichNote = source.FRichNote;
  // Has to travel with both notes, since FRichNote alone does not tell whether the rich text is
  // shared.
  FRichIsNote = source.FRichIsNote;
  FPriority = source.FPriority;
  FCategory = source.FCategory;
  FPercentComplete = source.FPercentComplete;
  FReminderMsgBox = source.FReminderMsgBox;
  FStatus = source.FStatus;
  FDateCreated = source.FDateCreated;
  FDateOpened = source.FDateOpened;
  FDateCompleted = source.FDateCompleted;
  FDateModified = source.FDateModified;
  FReminderKind = source.FReminderKind;
  FLeadUnit = source.FLeadUnit;
  FLeadAmount = source.FLeadAmount;
  FNextReminder = source.FNextReminder;
  FReminderOccurrence = source.FReminderOccurrence;
  FAssignmentTextStale = source.FAssignmentTextStale;
  FEstimatedTime = source.FEstimatedTime;
  FActualTime = source.FActualTime;
  // Comes last because it overrides copied values: percentage, completion date, reminder and
  // status. If the source was already completed, the flag copied above makes this a no-op and the
  // source's values stand.
  SetCompleted(true);
}
