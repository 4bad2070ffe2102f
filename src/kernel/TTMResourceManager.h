#pragma once
// Owns the resources in the user's order and announces their changes.
// Deleting a resource deletes its assignments first.
#include <memory>
#include <string>
#include <vector>

#include "ITMResourceManager.h"
#include "ListenerList.h"
#include "TTMResource.h"

class ITMKernel;

class TTMResourceManager : public ITMResourceManager {
 public:
  explicit TTMResourceManager(ITMKernel* kernel) : FKernel(kernel) {}
  // Destroys the resources without telling anybody.
  ~TTMResourceManager() override = default;

  ITMResource* GetItem(int index) const override;
  int GetCount() const override { return static_cast<int>(FItems.size()); }
  ITMKernel* GetKernel() const override { return FKernel; }
  void AddListener(IResourceEventListener* listener) override { FListeners.Add(listener); }
  void RemoveListener(IResourceEventListener* listener) override { FListeners.Remove(listener); }
  void NotifyResourceAdded(ITMResource* resource) override;
  void NotifyResourceChanged(ITMResource* resource) override;
  void Clear() override;
  ITMResource* AddResource() override;
  void Delete(int index) override;
  void DeleteResource(ITMResource* resource) override;
  ITMResource* FindByIdentifier(const std::string& text) const override;
  int IndexOfIdentifier(const std::string& text) const override;

  // The resource of that identifier, or none (no error): for callers that
  // decide themselves what an unknown identifier means.
  ITMResource* TryFindByIdentifier(const std::string& text) const;
  // Position of the resource in the list, or -1.
  int IndexOf(const ITMResource* resource) const;
  // For the change history: puts the list in the given order (every resource
  // once); each resource that moved is announced as changed.
  bool Arrange(const std::vector<ITMResource*>& order);

 private:
  ITMKernel* FKernel;
  std::vector<std::unique_ptr<TTMResource>> FItems;
  TListenerList<IResourceEventListener> FListeners;
};
