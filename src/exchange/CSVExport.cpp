/*
 * Turns tasks into CSV records and writes them to a stream. Export() sends the header first and
 * then one record per task: Values() produces the texts, and WriteRecord() quotes, joins and
 * writes them in one call. The first short write ends the export with false, leaving the earlier
 * records in the stream. ExportTasksToFile() puts a file stream around the same path.
 */
#include "CSVExport.h"

#include <exception>

#include "CSVCellGuard.h"
#include "CSVFileStream.h"
#include "FormatSettings.h"
#include "ITMCategory.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "Stream.h"

namespace {
const char* const TrueText = "True";
const char* const FalseText = "False";

std::string BoolText(bool value) { return value ? TrueText : FalseText; }

// Every line followed by CR LF.
std::string JoinLines(const TTaskLines& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// A reminder is written only for the at-a-moment kind.
bool HasMomentReminder(const ITMTask& task) {
  return task.GetReminder() && task.GetReminderKind() == ReminderAtMoment;
}
}  // namespace

// Names and Values() are matched by position alone, so a column must be added, moved or removed in
// both lists at the same index.
const std::array<const char*, CSVColumnCount>& TCSVExport::ColumnNames() {
  static const std::array<const char*, CSVColumnCount> names = {
      "id",          "name",         "priority",        "due_date",     "estimated_time",
      "actual_time", "done",         "category",        "reminder_datetime", "reminder_file",
      "complete",    "daysLeft",     "status",          "reminder_msgbox",   "link_file",
      "note",        "date_created", "date_opened",     "date_modified",     "date_completed"};
  return names;
}

std::string TCSVExport::QuoteField(const std::string& text, bool more) {
  std::string field;
  // The 3 extra bytes are the two outer quotes and the comma; doubled inner quotes may still make
  // the string grow.
  field.reserve(text.size() + 3);
  field += '"';
  for (char ch : text) {
    // An inner quote is written twice so that a reader does not take it for the end of the field:
    // a"b becomes "a""b".
    if (ch == '"') field += '"';
    field += ch;
  }
  field += '"';
  if (more) field += ',';
  return field;
}

// Apostrophe protection is applied here, before quoting, and only to free texts; numbers and dates
// stay bare, so a negative number keeps its plain minus sign. The note is protected after its
// lines are joined, so at most its first line gains an apostrophe. A task without an at-a-moment
// reminder leaves both the reminder time and the sound file empty.
std::array<std::string, CSVColumnCount> TCSVExport::Values(ITMTask& task) {
  const bool reminder = HasMomentReminder(task);
  return {
      task.GetIdentifier(),
      ProtectCSVCell(task.GetName()),
      task.GetPriorityText(),
      task.GetDueDateText(),
      Format::Float(task.GetEstimatedTime()),
      Format::Float(task.GetActualTime()),
      BoolText(task.GetCompleted()),
      task.GetCategory() ? ProtectCSVCell(task.GetCategory()->GetName()) : std::string(),
      reminder ? Format::DateTime(DateOf(task.GetReminderDate()) + TimeOf(task.GetReminderTime()))
               : std::string(),
      reminder ? ProtectCSVCell(task.GetReminderSound()) : std::string(),
      std::to_string(task.GetPercentComplete()),
      task.GetDaysLeftText(),
      task.GetStatusText(),
      BoolText(task.GetReminderMsgBox()),
      ProtectCSVCell(task.GetHyperlink()),
      ProtectCSVCell(JoinLines(task.GetNoteLines())),
      Format::DateTime(task.GetDateCreated()),
      Format::DateTime(task.GetDateOpened()),
      Format::DateTime(task.GetDateModified()),
      Format::DateTime(task.GetDateCompleted()),
  };
}

bool TCSVExport::WriteRecord(std::string& record, const std::array<std::string, CSVColumnCount>& values) {
  record.clear();
  // The comma flag is false only for the last index, 19, so a record has 19 separators and no
  // trailing comma.
  for (int i = 0; i < CSVColumnCount; ++i) record += QuoteField(values[i], i + 1 < CSVColumnCount);
  record += '\r';
  return FStream->Write(record.data(), record.size()) == record.size();
}

bool TCSVExport::Export(const std::vector<ITMTask*>* tasks) {
  if (!FTaskManager || !FStream) return false;
  std::string record;
  std::array<std::string, CSVColumnCount> header;
  for (int i = 0; i < CSVColumnCount; ++i) header[i] = ColumnNames()[i];
  if (!WriteRecord(record, header)) return false;
  // A null pointer means all tasks, whereas an empty list is taken literally and produces just the
  // header. Null entries in the list are skipped.
  if (tasks) {
    for (ITMTask* task : *tasks)
      if (task && !WriteRecord(record, Values(*task))) return false;
  } else {
    const int count = FTaskManager->GetCount();
    for (int i = 0; i < count; ++i)
      if (!WriteRecord(record, Values(*FTaskManager->GetItem(i)))) return false;
  }
  return true;
}

bool ExportTasksToFile(const std::vector<ITMTask*>& tasks, const std::string& fileName) {
  // The first task must exist because its task manager is used for the export.
  if (tasks.empty() || fileName.empty() || !tasks.front()) return false;
  try {
    auto file = TCSVFileStream::Create(fileName);
    TCSVExport exporter(tasks.front()->GetTaskManager(), file.get());
    const bool exported = exporter.Export(&tasks);
    file->Close();
    return exported;
  } catch (const std::exception&) {
    return false;
  }
}
