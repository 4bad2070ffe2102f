/*
 * Reads one VTODO component into a TIcsTodo. TTodoReader first goes over the properties in file
 * order and only collects what depends on others; after the loop it settles the due date, status,
 * category, repeat rule and alarm, in an order where each step can use the results before it. Time
 * values pass through Moment, which yields local time or throws, and a thrown error costs that one
 * property and leaves a warning. Plenvar's own X- properties refine the standard ones where both
 * are present.
 */
#include "ICSTodo.h"

#include <cctype>
#include <array>
#include <cstdint>
#include <unordered_set>

#include "Guid.h"
#include "ICSExport.h"
#include "ICSReader.h"
#include "ICSTime.h"
#include "Translate.h"

namespace IcsTodo {
std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower has no defined result for negative values,
  // which bytes above 127 can be.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}
}  // namespace IcsTodo

namespace {
using IcsTodo::Lower;

const char* const RuleProperty = "X-PLENVAR-RULE";
const char* const StatusProperty = "X-PLENVAR-STATUS";
const char* const CategoryProperty = "X-PLENVAR-CATEGORY";

// The 64-bit FNV-1a hash. The starting value is a parameter so that one text can give two
// different hashes.
uint64_t Fnv1a(const std::string& text, uint64_t hash) {
  for (unsigned char ch : text) {
    hash ^= ch;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

// Keeps a UID that is a GUID, in the form ToString gives it, and makes a new one for an empty UID.
// Other UIDs are hashed, so the same UID gives the same identifier on every import.
std::string IdentifierFromUid(const std::string& uid) {
  TGuid guid;
  if (Guid::TryParse(uid, guid)) return Guid::ToString(guid);
  if (uid.empty()) return Guid::NewText();
  // The second hash starts from a value mixed with the first, so the two halves differ.
  const uint64_t high = Fnv1a(uid, 0xCBF29CE484222325ull), low = Fnv1a(uid, 0x84222325CBF29CE4ull ^ high);
  // Writes both hashes with the highest byte first: byte 0 takes the shift of 56, byte 7 the shift
  // of 0.
  for (int i = 0; i < 8; ++i) {
    guid.Bytes[i] = static_cast<uint8_t>(high >> (56 - 8 * i));
    guid.Bytes[8 + i] = static_cast<uint8_t>(low >> (56 - 8 * i));
  }
  guid.Bytes[6] = static_cast<uint8_t>((guid.Bytes[6] & 0x0F) | 0x80);  // version 8: made from a name
  // Sets the top two bits to 10, the variant of standard UUIDs, and keeps the other six.
  guid.Bytes[8] = static_cast<uint8_t>((guid.Bytes[8] & 0x3F) | 0x80);
  return Guid::ToString(guid);
}

TTaskLines SplitNote(const std::string& text) {
  TTaskLines lines;
  if (text.empty()) return lines;
  size_t start = 0;
  // Runs one step past the end so that the text after the last line break becomes a line too.
  // "a\r\nb" gives "a" and "b"; "a\n" gives "a" and an empty line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      size_t stop = i;
      if (stop > start && text[stop - 1] == '\r') --stop;
      lines.push_back(text.substr(start, stop - start));
      start = i + 1;
    }
  }
  return lines;
}

// libical returns null for a missing value, from which a std::string must not be built.
std::string Text(const char* value) { return value ? value : ""; }

// Seconds of a duration, without the overflow of libical's int.
int64_t SecondsOf(const icaldurationtype& d) {
  const int64_t seconds =
      ((static_cast<int64_t>(d.weeks) * 7 + d.days) * 24 + d.hours) * 3600 + static_cast<int64_t>(d.minutes) * 60 + d.seconds;
  return d.is_neg ? -seconds : seconds;
}

// More attendees than this on one to-do are not assigned.
constexpr size_t MaxAttendees = 1000;

// Reads one VTODO component into a TIcsTodo. A property that cannot be used
// is left out with a warning; of a property that may appear once, the first
// counts.
class TTodoReader {
 public:
  TTodoReader(TICSReader& reader, std::vector<std::string>& warnings) : FReader(reader), FWarnings(warnings) {}

  // DTSTART, DUE and RRULE can come in any order, so nothing that combines them is worked out
  // inside the loop.
  TIcsTodo Read(icalcomponent* todo, int line) {
    TIcsTodo t;
    t.Line = line;
    bool hasStart = false, hasDuration = false;
    TDateTime start = 0;
    icaldurationtype duration = icaldurationtype_null_duration();
    int durationLine = 0;
    // Only remembered here; it is read after the loop, when the start of the series is known.
    icalproperty* rrule = nullptr;
    std::string exactRule, statusName, exactCategory;
    int exactRuleLine = 0, secondCategoryLine = 0;
    std::vector<std::string> otherCategories;
    bool statusDone = false, noDue = false;
    // The kind and line of the first property of each kind that may appear once.
    std::array<std::pair<int, int>, 24> once{};
    size_t onceCount = 0;
    // False, with a warning, for a second property of a kind that may appear
    // once; a property is only counted once its value could be used.
    const auto first = [&](icalproperty* p) {
      const int kind = icalproperty_isa(p);
      for (size_t i = 0; i < onceCount; ++i) {
        if (once[i].first != kind) continue;
        Warn(TICSReader::LineOf(p), PlTrArgs(PlTr("ICSImport", "a second %1 (the first is on line %2); the first was kept."),
                                             {Text(icalproperty_get_property_name(p)), std::to_string(once[i].second)}));
        return false;
      }
      return true;
    };
    // Separate from first so that a time value can be read in between. If Moment throws for a
    // broken DUE, the property is not counted and a later valid DUE is still used. Returns true so
    // that it can stand in a condition.
    const auto counted = [&](icalproperty* p) {
      if (onceCount < once.size()) once[onceCount++] = {icalproperty_isa(p), TICSReader::LineOf(p)};
      return true;
    };
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(todo, ICAL_ANY_PROPERTY)) {
      // The try block surrounds a single property, so the loop goes on with the next one after an
      // error.
      try {
        switch (icalproperty_isa(p)) {
          case ICAL_UID_PROPERTY:
            if (first(p) && counted(p)) t.Identifier = Text(icalproperty_get_uid(p));
            break;
          case ICAL_SUMMARY_PROPERTY:
            if (first(p) && counted(p)) t.Summary = Text(icalproperty_get_summary(p));
            break;
          case ICAL_DESCRIPTION_PROPERTY:
            if (first(p) && counted(p)) t.Note = SplitNote(Text(icalproperty_get_description(p)));
            break;
          case ICAL_DUE_PROPERTY: {
            if (!first(p)) break;
            // Must come before counted and before the fields are set, as it may throw.
            const TDateTime due = Moment(p, icalproperty_get_due(p));
            counted(p);
            t.HasDue = true;
            t.Due = due;
            break;
          }
          case ICAL_DTSTART_PROPERTY: {
            if (!first(p)) break;
            const TDateTime value = Moment(p, icalproperty_get_dtstart(p));
            counted(p);
            hasStart = true;
            start = value;
            break;
          }
          case ICAL_DURATION_PROPERTY:
            if (!first(p) || !counted(p)) break;
            hasDuration = true;
            duration = icalproperty_get_duration(p);
            durationLine = TICSReader::LineOf(p);
            break;
          case ICAL_PRIORITY_PROPERTY:
            if (first(p) && counted(p)) t.Priority = static_cast<TTaskPriority>(TICSExport::PriorityFromIcs(icalproperty_get_priority(p)));
            break;
          case ICAL_STATUS_PROPERTY:
            if (!first(p) || !counted(p)) break;
            switch (icalproperty_get_status(p)) {
              case ICAL_STATUS_INPROCESS: t.Status = StatusOpen; break;
              // Completion is noted apart from the status, because X-PLENVAR-STATUS may replace
              // the status below while the to-do stays completed.
              case ICAL_STATUS_COMPLETED: t.Status = StatusOk; statusDone = true; break;
              case ICAL_STATUS_CANCELLED: t.Status = StatusCancelled; break;
              case ICAL_STATUS_NEEDSACTION: t.Status = StatusCreated; break;
              default:
                Warn(TICSReader::LineOf(p),
                     PlTrArgs(PlTr("ICSImport", "the status %1 is not one a to-do has; it was read as NEEDS-ACTION."),
                              {TICSReader::Quote(Text(icalproperty_get_value_as_string(p)))}));
                t.Status = StatusCreated;
                break;
            }
            break;
          case ICAL_PERCENTCOMPLETE_PROPERTY: {
            if (!first(p) || !counted(p)) break;
            const int percent = icalproperty_get_percentcomplete(p);
            // Values outside 0 to 100 are brought to the nearer end.
            t.Percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
            break;
          }
          case ICAL_COMPLETED_PROPERTY: {
            if (!first(p)) break;
            const TDateTime at = Moment(p, icalproperty_get_completed(p));
            counted(p);
            t.HasCompletedAt = true;
            t.CompletedAt = at;
            break;
          }
          // Does not go through first, since a list such as "Work,Home" arrives as two properties
          // and would count as a repetition. The first value becomes the category; the others are
          // kept for the warning.
          case ICAL_CATEGORIES_PROPERTY:
            // libical gives every value of a list as a property of its own.
            if (!t.HasCategory) {
              t.HasCategory = true;
              t.CategoryPath = TICSExport::SplitPath(Text(icalproperty_get_categories(p)));
            } else {
              if (otherCategories.empty()) secondCategoryLine = TICSReader::LineOf(p);
              otherCategories.push_back(Text(icalproperty_get_categories(p)));
            }
            break;
          case ICAL_URL_PROPERTY:
            if (first(p) && counted(p)) t.Url = Text(icalproperty_get_url(p));
            break;
          case ICAL_CREATED_PROPERTY: {
            if (!first(p)) break;
            const TDateTime at = Moment(p, icalproperty_get_created(p));
            counted(p);
            t.HasCreated = true;
            t.Created = at;
            break;
          }
          case ICAL_LASTMODIFIED_PROPERTY: {
            if (!first(p)) break;
            const TDateTime at = Moment(p, icalproperty_get_lastmodified(p));
            counted(p);
            t.HasModified = true;
            t.Modified = at;
            break;
          }
          case ICAL_RECURRENCEID_PROPERTY: {
            if (!first(p)) break;
            const TDateTime at = Moment(p, icalproperty_get_recurrenceid(p));
            counted(p);
            t.HasRecurrenceId = true;
            t.RecurrenceId = at;
            t.RecurrenceIdText = Text(icalproperty_get_value_as_string(p));
            t.RecurrenceIdLine = TICSReader::LineOf(p);
            break;
          }
          case ICAL_RRULE_PROPERTY:
            if (first(p) && counted(p)) rrule = p;
            break;
          case ICAL_ATTENDEE_PROPERTY: ReadAttendee(p, t); break;
          case ICAL_X_PROPERTY: {
            // These names are not checked for repetition: of two with the same name, the later
            // value replaces the earlier.
            const std::string name = Text(icalproperty_get_x_name(p));
            if (name == RuleProperty) {
              exactRule = Text(icalproperty_get_x(p));
              exactRuleLine = TICSReader::LineOf(p);
            } else if (name == CategoryProperty) {
              exactCategory = Text(icalproperty_get_x(p));
            } else if (name == "X-PLENVAR-NO-DUE") {
              // The presence of the property counts, whatever its value.
              noDue = true;
            } else if (name == StatusProperty) {
              statusName = Text(icalproperty_get_x(p));
            }
            break;
          }
          default:
            break;  // properties Plenvar has no field for
        }
      } catch (const EICSImportError& e) {
        Skipped(e);
      }
    }
    // DUE wins over DTSTART with DURATION. A start at 9:00 with PT90M falls due at 10:30, 5400
    // seconds or 0.0625 of a day later.
    if (!t.HasDue && hasStart && hasDuration) {
      t.HasDue = true;
      t.Due = start + static_cast<double>(SecondsOf(duration)) / SecondsPerDay;
      if (!IcsTime::IntoRange(t.Due)) OutOfRange(durationLine, PlTr("ICSImport", "DTSTART with DURATION"), t.Due);
    }
    // A negative result means no status of that name, and the one read from STATUS stays.
    if (const int named = TaskStatusFromText(statusName); named >= 0) t.Status = static_cast<TTaskStatus>(named);
    // A COMPLETED time is enough even without a matching STATUS. ReadRule takes the mark back for
    // a recurring to-do.
    t.Completed = statusDone || t.HasCompletedAt;
    // The exact path replaces whatever CATEGORIES gave, and with it the warning about several
    // categories is not needed.
    if (!exactCategory.empty()) {
      t.HasCategory = true;
      t.CategoryPath = TICSExport::SplitPath(exactCategory);
    } else if (!otherCategories.empty()) {
      std::string others;
      for (const std::string& name : otherCategories) others += (others.empty() ? "" : ", ") + TICSReader::Quote(name);
      // The count includes the category that was used: with three values, the message says 3 and
      // lists the last two.
      Warn(secondCategoryLine,
           PlTrArgs(PlTr("ICSImport", "the to-do has %1 categories; it was filed under %2, not under %3."),
                    {std::to_string(otherCategories.size() + 1), TICSReader::Quote(TICSExport::JoinPath(t.CategoryPath)),
                     others}));
    }
    // Comes after the due date is settled, because without DTSTART the series starts at the due
    // date.
    ReadRule(t, rrule, exactRule, exactRuleLine, hasStart, start);
    // A recurring to-do falls due at its occurrences, unless Plenvar wrote it
    // from a task without a due date.
    if (t.Recurring && !noDue) t.HasDue = true;
    // Comes after a recurring to-do has got its due date; before that, an alarm relative to the
    // end could be left out for want of one.
    ReadAlarm(todo, t, hasStart, start);
    // Reported once at the end, when the number left out is known, with the line of the first of
    // them.
    if (FAttendeesLeft)
      Warn(FFirstAttendeeLeft,
           PlTrArgs(PlTr("ICSImport", "the to-do has more than %1 attendees; %2 of them were not assigned."),
                    {std::to_string(MaxAttendees), std::to_string(FAttendeesLeft)}));
    return t;
  }

 private:
  // A time value of a property as a local moment.
  TDateTime Moment(icalproperty* p, icaltimetype value) {
    // Checks the fields before any conversion, because the conversions would turn impossible ones
    // into some other time. Second 60 is allowed for leap seconds. Fail raises the error that the
    // callers catch to leave the property out.
    if (icaltime_is_null_time(value) || !IsValidDate(value.year, value.month, value.day) || value.hour < 0 ||
        value.hour > 23 || value.minute < 0 || value.minute > 59 || value.second < 0 || value.second > 60) {
      const char* text = icalproperty_get_value_as_string(p);
      TICSReader::Fail(TICSReader::LineOf(p), PlTrArgs(PlTr("ICSImport", "%1 holds no valid time (read as %2)."),
                                                       {Text(icalproperty_get_property_name(p)), TICSReader::Quote(Text(text))}));
    }
    // A date without a time is not converted between zones, which could move it to the day before
    // or after.
    if (value.is_date) return IcsTime::FromFields(value);
    if (icaltime_is_utc(value)) return Local(p, icaltime_as_timet(value));
    if (icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
      const std::string name = Text(icalparameter_get_tzid(tzid));
      // The reader looks the name up; without a zone the value falls through, after a warning, to
      // the reading as local time.
      if (icaltimezone* zone = FReader.Zone(name)) return Local(p, icaltime_as_timet_with_zone(value, zone));
      Warn(TICSReader::LineOf(p),
           PlTrArgs(PlTr("ICSImport",
                         "the time zone %1 is neither defined in the file (VTIMEZONE) nor known; the time was read as local time."),
                    {TICSReader::Quote(name)}));
    }
    return IcsTime::FromFields(value);  // floating: local time
  }

  // An instant in local time, brought into the years the to-do list holds.
  TDateTime Local(icalproperty* p, std::time_t instant) {
    TDateTime moment = 0;
    if (!IcsTime::FromUnixTimeInRange(instant, moment))
      OutOfRange(TICSReader::LineOf(p), Text(icalproperty_get_property_name(p)), moment);
    return moment;
  }

  // The moment has already been clamped, so comparing it with the first moment tells which end to
  // name.
  void OutOfRange(int line, const std::string& what, TDateTime clamped) {
    Warn(line, clamped <= IcsTime::FirstMoment()
                   ? PlTrArgs(PlTr("ICSImport", "%1 lies outside the years 1 to 9999 in local time; it was brought to "
                                                "1 January 0001 00:00:00."),
                              {what})
                   : PlTrArgs(PlTr("ICSImport", "%1 lies outside the years 1 to 9999 in local time; it was brought to "
                                                "31 December 9999 23:59:59."),
                              {what}));
  }

  void Warn(int line, const std::string& text) {
    FWarnings.push_back(PlTrArgs(PlTr("ICSImport", "Line %1: %2"), {std::to_string(line), text}));
  }

  // "Line 7: DUE holds no valid time (read as ...)." as a warning.
  void Skipped(const EICSImportError& e) {
    // The error text already names its line, so it does not go through Warn. Its final full stop
    // is removed because the sentence continues with "; the property was left out."
    std::string text = e.what();
    if (!text.empty() && text.back() == '.') text.pop_back();
    FWarnings.push_back(PlTrArgs(PlTr("ICSImport", "%1; the property was left out."), {text}));
  }

  void ReadAttendee(icalproperty* p, TIcsTodo& t) {
    const std::string value = Text(icalproperty_get_attendee(p));
    // The scheme takes 7 characters. An address of another scheme, or nothing after the colon, is
    // passed over without a warning.
    if (Lower(value.substr(0, 7)) != "mailto:" || value.size() == 7) return;
    // Compared in lower case but stored below as written. Repeated addresses are dropped before
    // the limit is checked, so they do not count towards it.
    if (!FAttendees.insert(Lower(value.substr(7))).second) return;  // the same address again
    if (t.Attendees.size() >= MaxAttendees) {
      if (FAttendeesLeft++ == 0) FFirstAttendeeLeft = TICSReader::LineOf(p);
      return;
    }
    std::string name;
    if (icalparameter* cn = icalproperty_get_first_parameter(p, ICAL_CN_PARAMETER)) name = Text(icalparameter_get_cn(cn));
    t.Attendees.emplace_back(value.substr(7), name);
  }

  // Settles which of the two rules counts. The exact text is used when it stands alone or still
  // agrees with the RRULE; otherwise the RRULE is converted. A rule that cannot be used leaves a
  // to-do that does not repeat.
  void ReadRule(TIcsTodo& t, icalproperty* rrule, const std::string& exactRule, int exactRuleLine, bool hasStart,
                TDateTime start) {
    const TDateTime seriesStart = hasStart ? start : t.Due;
    if (rrule && !exactRule.empty() && ExactRuleStands(rrule, exactRule, seriesStart)) {
      rrule = nullptr;  // the same dates, in Plenvar's own form
    }
    if (rrule) {
      const icalrecurrencetype r = icalproperty_get_rrule(rrule);
      if (r.freq == ICAL_NO_RECURRENCE) return;
      // With neither date, seriesStart is just the zero default and gives no occurrence to count
      // from.
      if (!hasStart && !t.HasDue) {
        Warn(TICSReader::LineOf(rrule),
             PlTr("ICSImport", "the repeat rule has neither DTSTART nor DUE to start from; it was left out."));
        return;
      }
      // Zero stands for a rule without UNTIL, here and in the calls that receive it.
      TDateTime until = 0;
      try {
        if (!icaltime_is_null_time(r.until)) until = Moment(rrule, r.until);
      } catch (const EICSImportError& e) {
        Skipped(e);
        return;
      }
      std::string reason;
      // An UNTIL equal to the start does not come here; the rule is then converted in the ordinary
      // way.
      if (until != 0 && CompareMoments(until, seriesStart) < 0) {
        // The start is the only occurrence.
        if (!t.HasDue) {
          t.HasDue = true;
          t.Due = seriesStart;
        }
        Warn(TICSReader::LineOf(rrule), PlTr("ICSImport", "the repeat rule ends (UNTIL) before it starts; the task is due once."));
      } else if (IcsRule::FromRRule(r, seriesStart, until, t.Rule, reason)) {
        t.Recurring = true;
      } else {
        // The start would be lost with the rule, so it becomes the due date unless the to-do has
        // one.
        if (!t.HasDue) {
          t.HasDue = true;
          t.Due = seriesStart;
        }
        Warn(TICSReader::LineOf(rrule),
             PlTrArgs(PlTr("ICSImport", "the repeat rule was left out: %1; the task is due once."), {reason}));
      }
    } else if (!exactRule.empty()) {
      // Read into a separate rule, so that text that cannot be read leaves the to-do's own rule
      // untouched.
      TIcsRule rule;
      if (!IcsRule::FromExactText(exactRule, seriesStart, rule)) {
        Warn(exactRuleLine, PlTrArgs(PlTr("ICSImport", "cannot read the rule %1; it was left out."), {TICSReader::Quote(exactRule)}));
        return;
      }
      t.Rule = rule;
      // An exact rule can also state that the task does not repeat.
      t.Recurring = rule.Kind != RecurrenceKind::Once;
    }
    // A series still running is not done as a whole. IcsSeries::Fold marks it completed when an
    // instance completes its last occurrence.
    if (t.Recurring) t.Completed = false;
  }

  // Whether the exact rule beside an RRULE still gives the RRULE's dates (no
  // other program edited the RRULE since Plenvar wrote both).
  bool ExactRuleStands(icalproperty* rrule, const std::string& exactRule, TDateTime seriesStart) {
    const icalrecurrencetype r = icalproperty_get_rrule(rrule);
    TDateTime until = 0;
    try {
      if (!icaltime_is_null_time(r.until)) until = Moment(rrule, r.until);
    } catch (const EICSImportError&) {
      // No warning is needed here: the RRULE then stays in use, and ReadRule reads the same UNTIL
      // again and reports it.
      return false;
    }
    return IcsRule::ExactTextStates(exactRule, r, seriesStart, until);
  }

  // The first alarm that can be used counts and ends the search. One without a trigger, or one
  // left out with a warning, passes the turn to the next.
  void ReadAlarm(icalcomponent* todo, TIcsTodo& t, bool hasStart, TDateTime start) {
    for (icalcomponent* alarm = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(todo, ICAL_VALARM_COMPONENT)) {
      icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
      if (!p) continue;
      const icaltriggertype trigger = icalproperty_get_trigger(p);
      // A trigger holds either a fixed time or a duration; a null time means the duration is to be
      // used.
      if (!icaltime_is_null_time(trigger.time)) {
        try {
          t.Alarm.At = Moment(p, trigger.time);
        } catch (const EICSImportError& e) {
          Skipped(e);
          continue;
        }
        t.Alarm.Present = true;
        return;
      }
      icalparameter* related = icalproperty_get_first_parameter(p, ICAL_RELATED_PARAMETER);
      // Without the RELATED parameter the duration counts from the start.
      const bool toEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
      const icaldurationtype d = trigger.duration;
      // Stored as a fixed moment rather than a lead, because the lead counts from the due date. A
      // start at 10:00 with -PT15M gives an alarm at 9:45.
      if (!toEnd && hasStart) {
        t.Alarm.Present = true;
        t.Alarm.At = start + static_cast<double>(SecondsOf(d)) / SecondsPerDay;
        if (!IcsTime::IntoRange(t.Alarm.At)) OutOfRange(TICSReader::LineOf(p), PlTr("ICSImport", "the alarm"), t.Alarm.At);
        return;
      }
      // Reached when the alarm relates to the end or there is no DTSTART; both are measured from
      // the due date.
      if (!t.HasDue) {
        Warn(TICSReader::LineOf(p),
             PlTr("ICSImport", "the alarm is relative to a due date the to-do does not have; it was left out."));
        continue;
      }
      // The lead in the one unit the duration uses, else in minutes.
      const int64_t weeks = d.weeks, days = d.days, hours = d.hours, minutes = d.minutes;
      int64_t amount = 0;
      uint8_t unit = LeadMinutes;
      // A duration of zero matches here too and becomes a lead of 0 weeks. -P2D gives 2 days in
      // the next branch, while -P1DT12H mixes units and ends as 2160 minutes.
      if (!days && !hours && !minutes && !d.seconds) {
        amount = weeks;
        unit = LeadWeeks;
      } else if (!weeks && !hours && !minutes && !d.seconds) {
        amount = days;
        unit = LeadDays;
      } else if (!weeks && !days && !minutes && !d.seconds) {
        amount = hours;
        unit = LeadHours;
      } else {
        // Seconds are rounded to the nearest minute, as the lead has no smaller unit: 1 minute 30
        // seconds gives 2.
        amount = ((weeks * 7 + days) * 24 + hours) * 60 + minutes + (d.seconds + 30) / 60;
      }
      // The amount is worked out in 64 bits and must fit the 32-bit field it is stored in.
      if (amount > INT32_MAX) {
        Warn(TICSReader::LineOf(p), PlTr("ICSImport", "the alarm lies too far from the due date; it was left out."));
        continue;
      }
      t.Alarm.Present = true;
      t.Alarm.BeforeDue = true;
      t.Alarm.LeadUnit = unit;
      // A lead counts backwards from the due date, so the sign is turned round: -PT30M gives 30,
      // and PT30M, an alarm after the due date, gives -30.
      t.Alarm.LeadAmount = static_cast<int32_t>(d.is_neg ? amount : -amount);
      return;
    }
  }

  TICSReader& FReader;
  std::vector<std::string>& FWarnings;
  // The addresses and counts below belong to one to-do and are not reset by Read, so a reader
  // object must not be used for a second one.
  std::unordered_set<std::string> FAttendees;  // addresses, in lower case
  size_t FAttendeesLeft = 0;
  int FFirstAttendeeLeft = 0;
};

}  // namespace

namespace IcsTodo {
TIcsTodo Read(TICSReader& reader, icalcomponent* todo, int line, std::vector<std::string>& warnings) {
  // Makes a new reader for every component, so attendees of one to-do do not count as repeated in
  // the next.
  return TTodoReader(reader, warnings).Read(todo, line);
}

// Read stores the UID as the file has it, which is what IcsSeries compares; turning it into an
// identifier is this separate step.
std::string IdentifierOf(const std::string& uid) { return IdentifierFromUid(uid); }
}  // namespace IcsTodo
