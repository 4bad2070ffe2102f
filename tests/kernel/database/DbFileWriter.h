#pragma once
// Writes database files of any version byte by byte, independently of the
// kernel's own writer, so the tests can check what the reader makes of files
// that older writers produced.
#include <cstdint>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Archive.h"
#include "Stream.h"

class TDbFileWriter {
 public:
  TDbFileWriter() : FArch(FStream) {}
  TDbFileWriter& Int(int32_t v) { return FArch.WriteInteger(v), *this; }
  TDbFileWriter& Byte(uint8_t v) { return FArch.WriteByte(v), *this; }
  TDbFileWriter& Double(double v) { return FArch.WriteDouble(v), *this; }
  TDbFileWriter& Str(const std::string& v) { return FArch.WriteString(v), *this; }
  TDbFileWriter& Lines(const std::vector<std::string>& v) { return FArch.WriteLines(v), *this; }
  TDbFileWriter& Raw(const std::string& bytes) {
    FStream.Write(bytes.data(), bytes.size());
    return *this;
  }
  std::string Bytes() const { return FStream.Text(); }

  // Version 7 and later: version, kind, protection, password.
  TDbFileWriter& Header(int32_t version, uint8_t kind = 2, bool protectedFlag = false,
                        const std::string& password = "") {
    return Int(version).Byte(kind).Byte(protectedFlag).Str(password);
  }

 private:
  TMemoryStream FStream;
  TArch FArch;
};

// One rule of a rule list with its kind's fields (all defaults unless set).
struct TDbRule {
  int32_t Kind = 5;
  double StartDate = 0;
  int32_t EndKind = 0;
  int32_t RepeatCount = 10;
  double EndDate = 0;
  int32_t A = 1, B = 0;  // hourly hours/minutes, daily days, weekly mode/every, monthly day, annual years
  void Write(TDbFileWriter& w) const;
};
// Six rules, one of each kind in kind order, all starting at `start`.
std::vector<TDbRule> SixRules(double start);

// A task record of the current layout; Write leaves out what `version` lacks.
struct TDbTask {
  std::string Identifier = "{00000000-0000-0000-0000-000000000001}";
  std::string Name = "Task";
  std::vector<std::string> Note;
  uint8_t Priority = 2;
  bool HasDueDate = false;
  double DueDate = 0;
  bool Completed = false;
  std::string Category;
  bool Reminder = false;
  double ReminderDate = 0, ReminderTime = 0;
  std::string ReminderSound, ReminderEMail;
  bool ReminderMsgBox = true;
  int32_t Percent = 0;
  uint8_t Status = 0;
  double Created = 1000, Opened = 1001, CompletedDate = 1002, Modified = 1003;
  std::string Hyperlink;
  std::vector<TDbRule> Rules = SixRules(0);
  int32_t RecurrenceKind = 5, LastRecurrenceKind = 5;
  int32_t ReminderKind = 0, LeadAmount = 1, LeadUnit = 0;
  double ReminderOccurrence = 0, NextReminder = 0, DueDateValue = 0;
  std::vector<std::string> RichNote;
  double Estimated = 0, Actual = 0;
  void Write(TDbFileWriter& w, int32_t version) const;
};

struct TDbResource {
  std::string Identifier = {}, Name = {}, EMail = {}, Address = {}, Phone = {}, JobTitle = {}, ToDoFileName = {},
      Department = {};
  void Write(TDbFileWriter& w, int32_t version) const;
};

// A whole file of version 7 or later with the given parts; sections the
// version lacks are left out.
struct TDbFile {
  int32_t Version = 18;
  uint8_t Kind = 2;
  bool Protected = false;
  std::string Password;
  // Top-level categories written by the callback (default: one "Work").
  std::function<void(TDbFileWriter&)> Categories;
  std::vector<TDbTask> Tasks;
  uint8_t DoneFilter = 0, DueDateFilter = 0;
  double FilterDate = 0;
  std::vector<std::string> FilterCategories;
  std::vector<TDbResource> Resources;
  // identifier, name, resource, task
  std::vector<std::array<std::string, 4>> Assignments;
  // Written raw when not empty; otherwise an empty layout section.
  std::string Layouts;
  std::string Bytes() const;
};

// A category record with its children written by `children` (none by default).
void WriteCategory(TDbFileWriter& w, const std::string& identifier, const std::string& name, int32_t image,
                   const std::function<void(TDbFileWriter&)>& children = {}, int32_t childCount = 0);

// Identifiers for tests: {00000000-0000-0000-0000-0000000000NN}.
std::string TestId(int n);
