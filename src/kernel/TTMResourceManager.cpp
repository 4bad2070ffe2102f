/*
 * Keeps the resources as uniquely owned objects in one vector whose order is the list order, and
 * tells listeners about changes by raw pointer and position. AddResource only appends; announcing
 * the new entry is a separate call to NotifyResourceAdded. Clear and DeleteResource both go
 * through Delete, which announces the removal, drops the resource's assignments, erases it and
 * announces again. Lookups by identifier are linear, and an unknown one gives -1, null or an
 * exception depending on the method.
 */
#include "TTMResourceManager.h"

#include "ArrangeList.h"
#include "Errors.h"
#include "ITMAssignmentManager.h"
#include "ITMKernel.h"

ITMResource* TTMResourceManager::GetItem(int index) const {
  if (index < 0 || index >= GetCount())
    throw EPlenvarError("List index out of bounds (" + std::to_string(index) + ")");
  return FItems[static_cast<size_t>(index)].get();
}

// Reports the last position, so call it before another resource is appended or the list is
// rearranged.
void TTMResourceManager::NotifyResourceAdded(ITMResource* resource) {
  const int index = GetCount() - 1;
  FListeners.Notify([&](IResourceEventListener& l) { l.OnResourceAdded(resource, index); });
}

void TTMResourceManager::NotifyResourceChanged(ITMResource* resource) {
  const int index = IndexOf(resource);
  FListeners.Notify([&](IResourceEventListener& l) { l.OnResourceChanged(resource, index); });
}

void TTMResourceManager::Clear() {
  // The bracket must be closed when a listener throws too, or the kernel's update count would stay
  // raised.
  if (FKernel) FKernel->BeginUpdate();
  try {
    while (!FItems.empty()) Delete(0);
  } catch (...) {
    if (FKernel) FKernel->EndUpdate();
    throw;
  }
  if (FKernel) FKernel->EndUpdate();
}

ITMResource* TTMResourceManager::AddResource() {
  FItems.push_back(std::make_unique<TTMResource>(this));
  return FItems.back().get();
}

void TTMResourceManager::Delete(int index) {
  if (index < 0 || index >= GetCount()) return;
  ITMResource* resource = FItems[static_cast<size_t>(index)].get();
  FListeners.Notify([&](IResourceEventListener& l) { l.OnBeforeResourceDelete(resource, index); });
  if (FKernel) {
    if (ITMAssignmentManager* assignments = FKernel->GetAssignmentManager())
      assignments->DeleteAssignmentsOfResource(resource);
  }
  // Listeners may have changed the list meanwhile: remove this very resource.
  const int at = IndexOf(resource);
  if (at >= 0) FItems.erase(FItems.begin() + at);
  // The resource is gone by now, so listeners get only the index Delete was called with.
  FListeners.Notify([&](IResourceEventListener& l) { l.OnResourceDeleted(index); });
}

void TTMResourceManager::DeleteResource(ITMResource* resource) {
  // An identifier not in the list gives -1, which Delete ignores.
  if (resource) Delete(IndexOfIdentifier(resource->GetIdentifier()));
}

ITMResource* TTMResourceManager::TryFindByIdentifier(const std::string& text) const {
  const int index = IndexOfIdentifier(text);
  return index >= 0 ? FItems[static_cast<size_t>(index)].get() : nullptr;
}

ITMResource* TTMResourceManager::FindByIdentifier(const std::string& text) const {
  ITMResource* resource = TryFindByIdentifier(text);
  if (!resource) throw EPlenvarError("Resource not found: " + text);
  return resource;
}

int TTMResourceManager::IndexOfIdentifier(const std::string& text) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->GetIdentifier() == text) return static_cast<int>(i);
  return -1;
}

int TTMResourceManager::IndexOf(const ITMResource* resource) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == resource) return static_cast<int>(i);
  return -1;
}

bool TTMResourceManager::Arrange(const std::vector<ITMResource*>& order) {
  // Raw pointers remember who stood in which slot. Going from A, B, C to B, A, C announces B at 0
  // and A at 1, but not C.
  std::vector<ITMResource*> before;
  before.reserve(FItems.size());
  for (const auto& r : FItems) before.push_back(r.get());
  if (!ArrangeOwned(FItems, order)) return false;
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (before[i] == FItems[i].get()) continue;
    ITMResource* resource = FItems[i].get();
    const int index = static_cast<int>(i);
    FListeners.Notify([&](IResourceEventListener& l) { l.OnResourceChanged(resource, index); });
  }
  return true;
}
