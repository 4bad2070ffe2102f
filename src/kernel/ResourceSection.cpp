// Resources and assignments sections (files of version 8 and later).
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "Archive.h"
#include "DatabaseSections.h"
#include "Errors.h"
#include "Guid.h"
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
  if (count == 0) return;
  // Lookups for the whole section at once (a large file holds hundreds of
  // thousands of records); the first item of an identifier is the one found,
  // as the managers' own lookups find it.
  std::unordered_map<std::string, ITMResource*> resourceById;
  for (int i = resources.GetCount() - 1; i >= 0; --i) {
    ITMResource* r = resources.GetItem(i);
    resourceById[r->GetIdentifier()] = r;
  }
  std::unordered_map<std::string, ITMTask*> taskById;
  taskById.reserve(static_cast<size_t>(tasks.GetCount()));
  for (int i = tasks.GetCount() - 1; i >= 0; --i) {
    ITMTask* t = tasks.GetItem(i);
    taskById[t->GetIdentifier()] = t;
  }
  // Identifiers and (task, resource) pairs already held; each stays unique.
  std::unordered_set<std::string> identifiers;
  std::set<std::pair<const ITMTask*, const ITMResource*>> pairs;
  for (int i = 0; i < assignments.GetCount(); ++i) {
    const ITMAssignment* a = assignments.GetItem(i);
    identifiers.insert(a->GetIdentifier());
    pairs.insert({a->GetTask(), a->GetResource()});
  }
  for (int32_t i = 0; i < count; ++i) {
    const std::string identifier = archive.ReadString();
    const std::string name = archive.ReadString();
    const std::string resourceIdentifier = archive.ReadString();
    const std::string taskIdentifier = archive.ReadString();
    const auto resource = resourceById.find(resourceIdentifier);
    if (resource == resourceById.end()) throw EReadError("An assignment names an unknown resource.");
    // A record whose task is gone is dropped: no assignment lives without its
    // task. So is a second record of an identifier or of a task and resource.
    const auto task = taskById.find(taskIdentifier);
    if (task == taskById.end()) continue;
    if (!pairs.insert({task->second, resource->second}).second) continue;
    TGuid parsed;
    if (Guid::TryParse(identifier, parsed) && !identifiers.insert(Guid::ToString(parsed)).second) continue;
    ITMAssignment* assignment = assignments.AddAssignment();
    assignment->SetIdentifier(identifier);  // text that is no identifier gives a new one
    assignment->SetName(name);
    assignment->SetTask(task->second);
    assignment->SetResource(resource->second);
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
