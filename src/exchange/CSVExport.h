#pragma once
// Writes tasks as comma-separated text: a header line and one line per task,
// every field in double quotes (inner quotes doubled), fields separated by a
// comma, every line ended by a single CR. Dates and numbers use the format
// settings, so a file re-imports on a machine with the same settings. Free
// texts (name, category, sound file, link, note) that a spreadsheet would take
// for a formula are written behind an apostrophe (CSVCellGuard.h).
#include <array>
#include <string>
#include <vector>

class ITMTask;
class ITMTaskManager;
class TStream;

inline constexpr int CSVColumnCount = 20;

class TCSVExport {
 public:
  TCSVExport(ITMTaskManager* taskManager, TStream* stream) : FTaskManager(taskManager), FStream(stream) {}

  // Writes the header and one record per task of `tasks` in list order, or of
  // every task of the task manager when `tasks` is not given. False when task
  // manager or stream is missing, or when the stream does not take every byte.
  bool Export(const std::vector<ITMTask*>* tasks = nullptr);

  // The header names in the order written.
  static const std::array<const char*, CSVColumnCount>& ColumnNames();
  // A double quote, the text with every quote doubled, a double quote, and a
  // comma when `more`.
  static std::string QuoteField(const std::string& text, bool more);
  // The 20 values written for a task.
  static std::array<std::string, CSVColumnCount> Values(ITMTask& task);

 private:
  bool WriteRecord(std::string& record, const std::array<std::string, CSVColumnCount>& values);

  ITMTaskManager* FTaskManager;
  TStream* FStream;
};

// Creates or truncates the file and exports `tasks` into it with the task
// manager of the first task. False for an empty list or file name and on any
// error while writing. Used for the CSV attachments of mails.
bool ExportTasksToFile(const std::vector<ITMTask*>& tasks, const std::string& fileName);
