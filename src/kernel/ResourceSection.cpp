// Resources and assignments sections (files of version 8 and later).
#include "Archive.h"
#include "DatabaseSections.h"
#include "Errors.h"
#include "TTMAssignmentManager.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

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
  for (int32_t i = 0; i < count; ++i) {
    const std::string identifier = archive.ReadString();
    const std::string name = archive.ReadString();
    const std::string resourceIdentifier = archive.ReadString();
    const std::string taskIdentifier = archive.ReadString();
    ITMResource* resource = resources.TryFindByIdentifier(resourceIdentifier);
    if (!resource) throw EReadError("An assignment names an unknown resource.");
    // A record whose task is gone is dropped: no assignment lives without its
    // task. So is a second record of an identifier or of a task and resource.
    if (ITMTask* task = tasks.FindByIdentifier(taskIdentifier))
      assignments.AddStoredAssignment(identifier, name, task, resource);
  }
}

void WriteAssignments(TTMArch& archive, const TTMAssignmentManager& assignments) {
  const int count = assignments.GetCount();
  archive.WriteInteger(count);
  for (int i = 0; i < count; ++i) {
    const ITMAssignment* assignment = assignments.GetItem(i);
    const ITMResource* resource = assignment->GetResource();
    const ITMTask* task = assignment->GetTask();
    archive.WriteString(assignment->GetIdentifier());
    archive.WriteString(assignment->GetName());
    archive.WriteString(resource ? resource->GetIdentifier() : std::string());
    archive.WriteString(task ? task->GetIdentifier() : std::string());
  }
}
}  // namespace DatabaseSections
