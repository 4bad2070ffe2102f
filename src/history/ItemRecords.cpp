/*
 * Turns the state of tasks, categories, resources, assignments and the filter into byte strings
 * and back. The writer methods share one buffer: each opens an archive on it, writes its fields
 * and ends in Take(), which hands out the bytes and empties the buffer for the next record. The
 * readers fetch the fields in the order they were written, since no names or tags are written
 * here; a field added on one side has to be added at the same place on the other. The layout of a
 * task is left to DatabaseSections.
 */
#include "ItemRecords.h"

#include "Archive.h"
#include "DatabaseSections.h"
#include "ITMAssignment.h"
#include "ITMFilter.h"
#include "ITMResource.h"
#include "ITMTask.h"
#include "TTMCategory.h"
#include "TTMFacade.h"
#include "TTMTask.h"

namespace {
// The bytes go out bare, with no length before them, so ReadGuid must take back exactly as many.
void WriteGuid(TTMArch& archive, const TGuid& guid) {
  for (uint8_t b : guid.Bytes) archive.WriteByte(b);
}

TGuid ReadGuid(TTMArch& archive) {
  TGuid guid;
  for (uint8_t& b : guid.Bytes) b = archive.ReadByte();
  return guid;
}

// Stands for "no parent", "no task" or "no resource" in a record, so that the field keeps its
// place when there is nothing to name.
const TGuid kNoItem{};

// A reader over a record's bytes at the current file version.
class TRecordReader {
 public:
  explicit TRecordReader(const std::string& record) : FStream(record), FArchive(FStream) {
    FArchive.SetMode(TTMArch::ModeRead);
    FArchive.SetVersion(TTMFacade::CurrentFileVersion);
  }
  TTMArch& Archive() { return FArchive; }

 private:
  // Declared before FArchive, which is built on it: members are initialised in the order of their
  // declaration.
  TMemoryStream FStream;
  TTMArch FArchive;
};
}  // namespace

// Size and position are reset together, so that the next record starts at byte 0 and holds nothing
// of this one.
std::string TRecordWriter::Take() {
  const std::vector<uint8_t>& bytes = FBuffer.Bytes();
  std::string record(bytes.begin(), bytes.end());
  FBuffer.SetSize(0);
  FBuffer.Seek(0);
  return record;
}

std::string TRecordWriter::Task(const TTMTask& task) {
  TTMArch archive(FBuffer);
  archive.SetMode(TTMArch::ModeWrite);
  DatabaseSections::WriteTask(archive, task);
  return Take();
}

std::string TRecordWriter::Category(const TTMCategory& category) {
  TTMArch archive(FBuffer);
  archive.SetMode(TTMArch::ModeWrite);
  const ITMCategory* parent = category.GetParent();
  WriteGuid(archive, parent ? parent->GetGuid() : kNoItem);
  archive.WriteString(category.GetName());
  archive.WriteInteger(category.GetImageIndex());
  return Take();
}

std::string TRecordWriter::Resource(const ITMResource& r) {
  TTMArch archive(FBuffer);
  archive.SetMode(TTMArch::ModeWrite);
  for (const std::string& text : {r.GetName(), r.GetEMail(), r.GetAddress(), r.GetPhone(), r.GetJobTitle(),
                                  r.GetToDoFileName(), r.GetDepartment()})
    archive.WriteString(text);
  return Take();
}

std::string TRecordWriter::Assignment(const ITMAssignment& a) {
  TTMArch archive(FBuffer);
  archive.SetMode(TTMArch::ModeWrite);
  archive.WriteString(a.GetName());
  WriteGuid(archive, a.GetTask() ? a.GetTask()->GetGuid() : kNoItem);
  WriteGuid(archive, a.GetResource() ? a.GetResource()->GetGuid() : kNoItem);
  return Take();
}

std::string TRecordWriter::Filter(const ITMFilter& filter) {
  TTMArch archive(FBuffer);
  archive.SetMode(TTMArch::ModeWrite);
  // The count goes first so that ReadFilter knows where the names end: two categories give 2,
  // name, name, then the done filter, the date and the due date filter.
  archive.WriteInteger(filter.GetCategoryCount());
  for (int i = 0; i < filter.GetCategoryCount(); ++i) archive.WriteString(filter.GetCategory(i));
  archive.WriteByte(filter.GetDoneFilter());
  archive.WriteDouble(filter.GetFilterDate());
  archive.WriteByte(filter.GetDueDateFilter());
  return Take();
}

namespace ItemRecords {
void RestoreTask(const std::string& record, TTMTask& task, TTMCategoryManager& categories) {
  TRecordReader reader(record);
  DatabaseSections::ReadTaskRecord(reader.Archive(), task, categories);
}

TCategoryState ReadCategory(const std::string& record) {
  TRecordReader reader(record);
  TCategoryState state;
  state.Parent = ReadGuid(reader.Archive());
  state.Name = reader.Archive().ReadString();
  state.ImageIndex = reader.Archive().ReadInteger();
  return state;
}

TResourceState ReadResource(const std::string& record) {
  TRecordReader reader(record);
  TResourceState s;
  for (std::string* text : {&s.Name, &s.EMail, &s.Address, &s.Phone, &s.JobTitle, &s.ToDoFileName, &s.Department})
    *text = reader.Archive().ReadString();
  return s;
}

// Calls a setter only for a field that differs. A resource that already matches is left alone and
// gives false, and the caller can then skip its notification.
bool ApplyResource(const TResourceState& s, ITMResource& r) {
  bool changed = false;
  auto set = [&](const std::string& now, const std::string& wanted, auto setter) {
    if (now == wanted) return;
    (r.*setter)(wanted);
    changed = true;
  };
  if (r.GetName() != s.Name) {
    r.SetName(s.Name);
    changed = true;
  }
  set(r.GetEMail(), s.EMail, &ITMResource::SetEMail);
  set(r.GetAddress(), s.Address, &ITMResource::SetAddress);
  set(r.GetPhone(), s.Phone, &ITMResource::SetPhone);
  set(r.GetJobTitle(), s.JobTitle, &ITMResource::SetJobTitle);
  set(r.GetToDoFileName(), s.ToDoFileName, &ITMResource::SetToDoFileName);
  set(r.GetDepartment(), s.Department, &ITMResource::SetDepartment);
  return changed;
}

TAssignmentState ReadAssignment(const std::string& record) {
  TRecordReader reader(record);
  TAssignmentState s;
  s.Name = reader.Archive().ReadString();
  s.Task = ReadGuid(reader.Archive());
  s.Resource = ReadGuid(reader.Archive());
  return s;
}

TFilterState ReadFilter(const std::string& record) {
  TRecordReader reader(record);
  TFilterState s;
  const int32_t count = reader.Archive().ReadInteger();
  for (int32_t i = 0; i < count; ++i) s.Categories.push_back(reader.Archive().ReadString());
  s.DoneFilter = reader.Archive().ReadByte();
  s.FilterDate = reader.Archive().ReadDouble();
  s.DueDateFilter = reader.Archive().ReadByte();
  return s;
}

void ApplyFilter(const TFilterState& s, ITMFilter& filter) {
  std::vector<std::string> now;
  for (int i = 0; i < filter.GetCategoryCount(); ++i) now.push_back(filter.GetCategory(i));
  // The lists are compared with their order, so A, B against B, A counts as a difference. The
  // whole set is then replaced; an empty wanted list needs no more than the clearing.
  if (now != s.Categories) {
    filter.ClearCategories();
    if (!s.Categories.empty()) filter.AddCategories(s.Categories);
  }
  if (filter.GetDoneFilter() != s.DoneFilter) filter.SetDoneFilter(s.DoneFilter);
  if (filter.GetFilterDate() != s.FilterDate) filter.SetFilterDate(s.FilterDate);
  if (filter.GetDueDateFilter() != s.DueDateFilter) filter.SetDueDateFilter(s.DueDateFilter);
}
}  // namespace ItemRecords
