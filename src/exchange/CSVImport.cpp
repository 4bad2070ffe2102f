#include "CSVImport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "CSVCellGuard.h"
#include "Clock.h"
#include "FormatSettings.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "Translate.h"

namespace {
struct TColumnName {
  const char* Name;
  int Code;
};

const TColumnName ColumnNames[] = {
    {"id", csvId},
    {"name", csvName},
    {"priority", csvPriority},
    {"due_date", csvDueDate},
    {"done", csvDone},
    {"category", csvCategory},
    {"reminder_datetime", csvReminderDateTime},
    {"reminder_file", csvReminderFile},
    {"complete", csvComplete},
    {"daysLeft", csvDaysLeft},
    {"status", csvStatus},
    {"reminder_msgbox", csvReminderMsgBox},
    {"date_created", csvDateCreated},
    {"date_opened", csvDateOpened},
    {"date_modified", csvDateModified},
    {"date_completed", csvDateCompleted},
    {"link_file", csvLinkFile},
    {"note", csvNote},
    {"estimated_time", csvEstimatedTime},
    {"actual_time", csvActualTime},
};

const char* const TrueText = "True";

// A percentage: a decimal integer, brought into 0 to 100 as the task editor
// allows; 0 when the text is not an integer.
int32_t PercentOrZero(const std::string& text) {
  if (text.empty()) return 0;
  const size_t sign = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (sign == text.size()) return 0;
  for (size_t j = sign; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return 0;
  if (text[0] == '-') return 0;
  const size_t first = text.find_first_not_of('0', sign);
  if (first == std::string::npos) return 0;
  if (text.size() - first > 3) return 100;
  return std::min<int32_t>(100, static_cast<int32_t>(std::strtol(text.c_str() + first, nullptr, 10)));
}

// A duration in days as the duration box takes it: from 0 up to a million
// millennia (1e15 minutes); 0 for anything else or a text that is not a
// number.
double DurationOrZero(const std::string& text) {
  constexpr double MaxDays = 1e15 / 1440.0;
  double value = 0;
  if (!Format::TryParseFloat(text, value) || !(value >= 0 && value <= MaxDays)) return 0;
  return value;
}

// Shortens a value quoted in an error message.
std::string Quoted(const std::string& text) {
  constexpr size_t Limit = 60;
  return "\"" + (text.size() > Limit ? text.substr(0, Limit) + "..." : text) + "\"";
}
}  // namespace

TCSVImport::TCSVImport(TStream* stream, ITMTaskManager* taskManager)
    : FStream(stream), FTaskManager(taskManager) {}

TCSVImport::~TCSVImport() = default;

int TCSVImport::HeaderCodeOf(const std::string& name) {
  for (const auto& column : ColumnNames)
    if (name == column.Name) return column.Code;
  return csvId;
}

bool TCSVImport::IsKnownColumn(const std::string& name) {
  for (const auto& column : ColumnNames)
    if (name == column.Name) return true;
  return false;
}

std::vector<std::string> TCSVImport::SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      lines.push_back(text.substr(start, i - start));
      i += (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool TCSVImport::Import() {
  if (!FTaskManager || !FStream) return false;
  FHeaderDone = false;
  FHeaderChecked = false;
  FCurrent = FCreated = nullptr;
  FInRecord = false;
  FFieldCount = 0;
  FColumnCodes.clear();
  FHeaderNames.clear();
  FRecordNumber = 0;
  FAdded = FUpdated = 0;
  FErrorMessage.clear();
  ITMKernel* kernel = FTaskManager->GetKernel();
  FCategoryManager = kernel ? kernel->GetCategoryManager() : nullptr;
  FCategoriesByName.clear();
  FCategoriesIndexed = false;
  FTasksById.clear();
  FTasksIndexed = false;

  std::unique_ptr<TUpdateBracket> bracket;
  if (kernel) bracket = std::make_unique<TUpdateBracket>(*kernel);
  FParser.SetStream(FStream);
  FParser.SetCallback(this);
  try {
    FParser.Parse();
    ProcessRecord();
    return true;
  } catch (const std::exception& e) {
    FErrorMessage = e.what();
  }
  // What was read before the error stays; its listeners still hear of it.
  // The record the error was found in is not applied.
  FInRecord = false;
  try {
    FinishRecord();
  } catch (const std::exception&) {
  }
  FCurrent = FCreated = nullptr;
  return false;
}

void TCSVImport::Fail(const std::string& message) const {
  throw ECSVImportError(PlTrArgs(PlTr("CSVImport", "Record %1: %2"), {std::to_string(FRecordNumber), message}));
}

void TCSVImport::CheckHeader() {
  // A column named twice would leave one of its values unread without a word.
  std::unordered_set<std::string_view> known;
  for (const std::string& name : FHeaderNames)
    if (IsKnownColumn(name) && !known.insert(name).second)
      throw ECSVImportError(
          PlTrArgs(PlTr("CSVImport", "The header names the column \"%1\" twice; nothing was imported."), {name}));
  for (const std::string& name : FHeaderNames)
    if (IsKnownColumn(name)) return;
  throw ECSVImportError(
      PlTr("CSVImport",
           "The file does not begin with a header of column names (\"id\", \"name\", ...); "
           "only files in the Export to CSV format can be imported."));
}

void TCSVImport::OnRecordBegin() {
  if (!FHeaderDone) {
    FCurrent = nullptr;
    FColumnCodes.clear();
    FHeaderNames.clear();
    FHeaderDone = true;
    FRecordNumber = 1;
    return;
  }
  ProcessRecord();
  if (!FHeaderChecked) {
    CheckHeader();
    FHeaderChecked = true;
  }
  ++FRecordNumber;
  FInRecord = true;
  FFieldCount = 0;
}

void TCSVImport::OnField(const std::string& text) {
  if (!FInRecord) {
    if (FHeaderDone) {
      FColumnCodes.push_back(HeaderCodeOf(text));
      FHeaderNames.push_back(text);
    }
    return;
  }
  if (FFieldCount >= FColumnCodes.size())
    Fail(PlTrArgs(PlTr("CSVImport", "more fields than the header has column names (%1); the record was not imported."),
                  {std::to_string(FColumnCodes.size())}));
  if (FFieldCount < FFields.size())
    FFields[FFieldCount].assign(text);
  else
    FFields.push_back(text);
  ++FFieldCount;
}

bool TCSVImport::IsDateColumn(int code) const {
  switch (code) {
    case csvDueDate:
    case csvReminderDateTime:
    case csvDateCreated:
    case csvDateOpened:
    case csvDateModified:
    case csvDateCompleted:
      return true;
    default:
      return false;
  }
}

void TCSVImport::CheckRecord() {
  FDates.assign(FFieldCount, 0.0);
  for (size_t i = 0; i < FFieldCount; ++i) {
    const int code = FColumnCodes[i];
    if (!IsDateColumn(code)) continue;
    // An empty due date or reminder means none; the other dates must be there.
    if (FFields[i].empty() && (code == csvDueDate || code == csvReminderDateTime)) continue;
    FFieldIndex = i + 1;
    FDates[i] = ReadDateTime(FFields[i]);
  }
}

void TCSVImport::ProcessRecord() {
  if (!FInRecord) return;
  FInRecord = false;
  CheckRecord();
  FCreated = FCurrent = FTaskManager->AddTask();
  FReminderRead = false;
  for (size_t i = 0; i < FFieldCount; ++i) {
    FFieldIndex = i + 1;
    Apply(FColumnCodes[i], FFields[i], FDates[i]);
  }
  FinishRecord();
}

void TCSVImport::IndexTasks() {
  FTasksById.clear();
  const int count = FTaskManager->GetCount();
  FTasksById.reserve(static_cast<size_t>(count));
  // The first task with an identifier is the one found, as in the manager.
  // The task made for the record in progress joins when the record is done.
  for (int i = 0; i < count; ++i) {
    ITMTask* task = FTaskManager->GetItem(i);
    if (task != FCreated) FTasksById.emplace(task->GetIdentifier(), task);
  }
  FTasksIndexed = true;
}

ITMCategory* TCSVImport::FindOrAddCategory(const std::string& name, bool& added) {
  added = false;
  if (!FCategoriesIndexed) {
    // In index order, so the first category of a name is the one kept.
    const int count = FCategoryManager->GetCount();
    for (int i = 0; i < count; ++i) {
      ITMCategory* category = FCategoryManager->GetItem(i);
      FCategoriesByName.emplace(category->GetName(), category);
    }
    FCategoriesIndexed = true;
  }
  const auto found = FCategoriesByName.find(name);
  if (found != FCategoriesByName.end()) return found->second;
  ITMCategory* category = FCategoryManager->FindOrAddByName(name, added);
  if (category) FCategoriesByName.emplace(name, category);
  return category;
}

void TCSVImport::FinishRecord() {
  if (!FCurrent) return;
  ITMTask* task = FCurrent;
  const bool created = FCreated != nullptr;
  FCurrent = FCreated = nullptr;
  if (FReminderRead) {
    // Arms the imported reminder without touching the imported modification date.
    const TDateTime modified = task->GetDateModified();
    task->RecalcNextReminder();
    task->SetDateModified(modified);
  }
  if (created) {
    if (FTasksIndexed) FTasksById.emplace(task->GetIdentifier(), task);
    FTaskManager->NotifyTaskAdded(task);
    ++FAdded;
  } else {
    FTaskManager->NotifyTaskChanged(task);
    ++FUpdated;
  }
}

double TCSVImport::ReadDateTime(const std::string& text) const {
  TDateTime value = 0;
  if (!Format::TryParseDateTime(text, value) || !std::isfinite(value)) {
    const std::string& column = FHeaderNames[FFieldIndex - 1];
    Fail(PlTrArgs(PlTr("CSVImport", "the value %1 of column \"%2\" is not a date and time; the record was not imported."),
                  {Quoted(text), column}));
  }
  return value;
}

void TCSVImport::ApplyIdentifier(const std::string& text) {
  if (!FTasksIndexed) IndexTasks();
  const auto entry = FTasksById.find(text);
  ITMTask* found = entry == FTasksById.end() ? nullptr : entry->second;
  if (found == FCurrent) return;
  if (found) {
    // The record updates the existing task: the one made for it goes.
    if (FCreated) {
      const int last = FTaskManager->GetCount() - 1;
      const int index = (last >= 0 && FTaskManager->GetItem(last) == FCreated)
                            ? last
                            : FTaskManager->IndexOfIdentifier(FCreated->GetIdentifier());
      // A delete refused while another one runs leaves the record on the new task.
      if (!FTaskManager->Delete(index, false)) return;
      FCreated = nullptr;
    }
    FCurrent = found;
    return;
  }
  // An existing task keeps its identity; only the new task takes the text.
  if (FCreated) FCurrent->SetIdentifier(text);
}

void TCSVImport::ApplyCategory(const std::string& text) {
  // Only a new task is filed; a task matched by "id" keeps its category, or
  // its lack of one.
  if (!FCategoryManager || !FCreated || FCurrent->GetCategory()) return;
  bool added = false;
  ITMCategory* category = FindOrAddCategory(text, added);
  if (!category) return;
  FCurrent->SetCategory(category);
  if (added)
    FCategoryManager->NotifyCategoryAdded(category);
  else
    FCategoryManager->NotifyCategoryChanged(category);
}

void TCSVImport::ApplyReminder(const std::string& text, double date) {
  FReminderRead = true;
  if (text.empty()) {
    // The file carries at-a-moment reminders only; a lead-time reminder stays.
    if (FCurrent->GetReminderKind() == ReminderAtMoment) FCurrent->SetReminder(false);
    return;
  }
  const TDateTime value = date;
  FCurrent->SetReminder(true);
  FCurrent->SetReminderKind(ReminderAtMoment);
  FCurrent->SetReminderDate(DateOf(value));
  FCurrent->SetReminderTime(value - DateOf(value));
}

void TCSVImport::Apply(int code, const std::string& text, double date) {
  ITMTask& task = *FCurrent;
  switch (code) {
    case csvId:
      ApplyIdentifier(text);
      break;
    case csvName:
      task.SetName(UnprotectCSVCell(text));
      break;
    case csvPriority: {
      const int priority = TaskPriorityFromText(text);
      task.SetPriority(static_cast<TTaskPriority>(priority < 0 ? PriorityNormal : priority));
      break;
    }
    case csvDueDate:
      task.SetHasDueDate(!text.empty());
      // Without a due date a new task takes the moment of the import; an
      // existing one keeps the value it holds (a re-import changes nothing).
      if (task.GetHasDueDate())
        task.SetDueDate(date);
      else if (&task == FCreated)
        task.SetDueDate(Clock::Now());
      break;
    case csvDone:
      task.SetCompleted(text == TrueText);
      break;
    case csvCategory:
      ApplyCategory(UnprotectCSVCell(text));
      break;
    case csvReminderDateTime:
      ApplyReminder(text, date);
      break;
    case csvReminderFile:
      // Like the moment, the sound of a lead-time reminder is not in the file.
      if (!text.empty() || task.GetReminderKind() == ReminderAtMoment) task.SetReminderSound(UnprotectCSVCell(text));
      break;
    case csvComplete:
      task.SetPercentComplete(PercentOrZero(text));
      break;
    case csvDaysLeft:
      break;
    case csvStatus: {
      const int status = TaskStatusFromText(text);
      task.SetStatus(static_cast<TTaskStatus>(status < 0 ? StatusCreated : status));
      break;
    }
    case csvReminderMsgBox:
      task.SetReminderMsgBox(text == TrueText);
      break;
    case csvDateCreated:
      task.SetDateCreated(date);
      break;
    case csvDateOpened:
      task.SetDateOpened(date);
      break;
    case csvDateModified:
      task.SetDateModified(date);
      break;
    case csvDateCompleted:
      task.SetDateCompleted(date);
      break;
    case csvLinkFile:
      task.SetHyperlink(UnprotectCSVCell(text));
      break;
    case csvNote:
      task.SetNote(SplitLines(UnprotectCSVCell(text)));
      break;
    case csvEstimatedTime:
      task.SetEstimatedTime(DurationOrZero(text));
      break;
    case csvActualTime:
      task.SetActualTime(DurationOrZero(text));
      break;
    default:
      break;
  }
}
