// Resources and assignments sections (files of version 8 and later).

#include "Archive.h"
#include "DatabaseSections.h"
#include "Errors.h"
#include "Guid.h"
#include "GuidMap.h"
#include "TTMAssignmentManager.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "Translate.h"

namespace DatabaseSections {
namespace {
// Identifier, name, e-mail, address, phone and job title, all empty.
constexpr uint64_t kMinResourceBytes = 6 * 4;
// Identifier, name, resource and task identifiers, all empty.
constexpr uint64_t kMinAssignmentBytes = 4 * 4;
}  // namespace

void ReadResources(TTMArch& archive, TTMResourceManager& resources) {
  const int32_t version = archive.Version();
  const int32_t count = archive.ReadCount(kMinResourceBytes);
  for (int32_t i = 0; i < count; ++i) {
    ITMResource* resource = resources.AddResource();
    resource->SetIdentifier(archive.ReadString());
    resource->SetName(archive.ReadString());
    resource->SetEMail(archive.ReadString());
    resource->SetAddress(archive.ReadString());
    resource->SetPhone(archive.ReadString());
    resource->SetJobTitle(archive.ReadString());
    if (version >= FirstToDoFileName) resource->SetToDoFileName(archive.ReadString());
    if (version >= FirstDepartment) resource->SetDepartment(archive.ReadString());
  }
}

void WriteResources(TTMArch& archive, const TTMResourceManager& resources) {
  const int count = resources.GetCount();
  archive.WriteInteger(count);
  for (int i = 0; i < count; ++i) {
    const ITMResource* resource = resources.GetItem(i);
    archive.WriteString(resource->GetIdentifier());
    archive.WriteString(resource->GetName());
    archive.WriteString(resource->GetEMail());
    archive.WriteString(resource->GetAddress());
    archive.WriteString(resource->GetPhone());
    archive.WriteString(resource->GetJobTitle());
    archive.WriteString(resource->GetToDoFileName());
    archive.WriteString(resource->GetDepartment());
  }
}

void ReadAssignments(TTMArch& archive, TTMAssignmentManager& assignments, TTMResourceManager& resources,
                     TTMTaskManager& tasks) {
  const int32_t count = archive.ReadCount(kMinAssignmentBytes);
  if (count == 0) return;
  // Lookups for the whole section at once (a large file holds hundreds of
  // thousands of records), keyed by identifier; a record names an item by its
  // exact text. The first item of an identifier is the one found, as the
  // managers' own lookups find it.
  TGuidMap<ITMResource*> resourceById;
  for (int i = 0; i < resources.GetCount(); ++i) {
    ITMResource* r = resources.GetItem(i);
    auto [entry, made] = resourceById.TryEmplace(r->GetGuid());
    if (made) *entry = r;
  }
  TGuidMap<ITMTask*> taskById;
  taskById.Reserve(static_cast<size_t>(tasks.GetCount()));
  for (int i = 0; i < tasks.GetCount(); ++i) {
    ITMTask* t = tasks.GetItem(i);
    auto [entry, made] = taskById.TryEmplace(t->GetGuid());
    if (made) *entry = t;
  }
  assignments.Reserve(static_cast<size_t>(count));
  std::string identifier, name, resourceText, taskText;  // reused for every record
  TGuid key;
  for (int32_t i = 0; i < count; ++i) {
    archive.ReadString(identifier);
    archive.ReadString(name);
    archive.ReadString(resourceText);
    archive.ReadString(taskText);
    ITMResource* const* resource = Guid::TryParseExact(resourceText, key) ? resourceById.Find(key) : nullptr;
    if (!resource) throw EReadError(PlTr("DatabaseSections", "An assignment names an unknown resource."));
    // A record whose task is gone is dropped: no assignment lives without its
    // task. So is a second record of an identifier or of a task and resource
    // (the manager refuses those).
    ITMTask* const* task = Guid::TryParseExact(taskText, key) ? taskById.Find(key) : nullptr;
    if (!task) continue;
    assignments.AddStoredAssignment(identifier, name, *task, *resource);
  }
}

void WriteAssignments(TTMArch& archive, const TTMAssignmentManager& assignments) {
  const int count = assignments.GetCount();
  archive.WriteInteger(count);
  for (int i = 0; i < count; ++i) {
    const ITMAssignment* assignment = assignments.GetItem(i);
    const ITMResource* resource = assignment->GetResource();
    const ITMTask* task = assignment->GetTask();
    archive.WriteGuid(assignment->GetGuid());
    archive.WriteString(assignment->GetName());
    for (const TTMBaseItem* item : {static_cast<const TTMBaseItem*>(resource), static_cast<const TTMBaseItem*>(task)})
      if (item)
        archive.WriteGuid(item->GetGuid());
      else
        archive.WriteString(std::string());
  }
}
}  // namespace DatabaseSections
