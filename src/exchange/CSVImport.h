#pragma once
// Reads tasks from comma-separated text written by TCSVExport (or by hand):
// the first record names the columns, every further record creates a task or,
// when its "id" names an existing task, updates that task. A record is read
// whole before it touches the model: a record with a value that cannot be
// read (a date, too many fields) is refused entirely and stops the import,
// so no task is left half-filled. Values beyond what the task editor takes
// are not kept: a percentage is brought into 0 to 100, a negative or too long
// duration reads as 0, like a text that is not a number. Text cells written with a protecting apostrophe (see
// TCSVExport::ProtectCell) are taken back as they were.
#include <string>
#include <unordered_map>
#include <vector>

#include "CSVParser.h"
#include "Errors.h"

class ITMCategory;
class ITMCategoryManager;
class ITMTask;
class ITMTaskManager;
class TStream;

// An import stopped: a value that cannot be read, a record longer than the
// header, no header. The message names the record and the column.
class ECSVImportError : public EPlenvarError {
 public:
  using EPlenvarError::EPlenvarError;
};

// Column codes: what a header name stands for. Names not in the table read as
// csvId.
enum TCSVColumnCode : int {
  csvId = 0,
  csvName = 1,
  csvPriority = 2,
  csvDueDate = 3,
  csvDone = 4,
  csvCategory = 5,
  csvReminderDateTime = 6,
  csvReminderFile = 7,
  csvComplete = 8,
  csvDaysLeft = 9,
  csvStatus = 10,
  csvReminderMsgBox = 11,
  csvDateCreated = 12,
  csvDateOpened = 13,
  csvDateModified = 14,
  csvDateCompleted = 15,
  csvLinkFile = 16,
  csvNote = 17,
  csvEstimatedTime = 18,
  csvActualTime = 19,
};

class TCSVImport : public ICSVCallback {
 public:
  TCSVImport(TStream* stream, ITMTaskManager* taskManager);
  ~TCSVImport() override;
  TCSVImport(const TCSVImport&) = delete;
  TCSVImport& operator=(const TCSVImport&) = delete;

  // Runs the parse inside an update bracket of the kernel. False at once
  // without task manager or stream; false when an error stopped the import
  // (GetErrorMessage tells why); the tasks created or changed up to the error
  // stay.
  bool Import();

  const std::string& GetErrorMessage() const { return FErrorMessage; }
  // Tasks created, and existing tasks updated through their "id".
  int GetAddedCount() const { return FAdded; }
  int GetUpdatedCount() const { return FUpdated; }

  // The code of a header name (exact, case-sensitive); csvId for unknown names.
  static int HeaderCodeOf(const std::string& name);
  // True when the name is one of the table's names.
  static bool IsKnownColumn(const std::string& name);
  // Lines of a text split at CR LF, CR or LF; a final line break ends the
  // last line rather than starting an empty one.
  static std::vector<std::string> SplitLines(const std::string& text);

  // ICSVCallback
  void OnField(const std::string& text) override;
  void OnRecordBegin() override;

 private:
  // Applies the fields read for the record in progress, if any.
  void ProcessRecord();
  // Raises the error of the first value of the record that cannot be read.
  void CheckRecord();
  // The field's value applied to the task; `date` is the field's date as
  // CheckRecord read it (date columns only).
  void Apply(int code, const std::string& text, double date);
  void ApplyIdentifier(const std::string& text);
  void ApplyCategory(const std::string& text);
  void ApplyReminder(const std::string& text, double date);
  // Announces the task of the record just read.
  void FinishRecord();
  void CheckHeader();
  double ReadDateTime(const std::string& text) const;
  bool IsDateColumn(int code) const;
  // Indexes the tasks by identifier when an identifier is first looked up.
  void IndexTasks();
  ITMCategory* FindOrAddCategory(const std::string& name, bool& added);
  [[noreturn]] void Fail(const std::string& message) const;

  TStream* FStream;
  ITMTaskManager* FTaskManager;
  ITMCategoryManager* FCategoryManager = nullptr;
  TCSVParser FParser;
  std::vector<int> FColumnCodes;
  std::vector<std::string> FHeaderNames;
  bool FHeaderDone = false;
  bool FHeaderChecked = false;
  bool FInRecord = false;  // a data record is being read
  // Its fields so far: the first FFieldCount strings (kept with their
  // capacity from record to record), and the dates read from them.
  std::vector<std::string> FFields;
  size_t FFieldCount = 0;
  std::vector<double> FDates;
  ITMTask* FCurrent = nullptr;
  ITMTask* FCreated = nullptr;  // the task made for the record, until "id" replaces it
  size_t FFieldIndex = 0;
  bool FReminderRead = false;
  int FRecordNumber = 0;
  int FAdded = 0;
  int FUpdated = 0;
  std::string FErrorMessage;
  // Lookups by identifier and by category name without a scan per record:
  // built once per import (when first needed) and kept up to date with what
  // the import changes. A file without identifiers never needs the first.
  std::unordered_map<std::string, ITMTask*> FTasksById;
  bool FTasksIndexed = false;
  std::unordered_map<std::string, ITMCategory*> FCategoriesByName;
  bool FCategoriesIndexed = false;
};
