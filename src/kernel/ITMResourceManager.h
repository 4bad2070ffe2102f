#pragma once
// Owner of the resources. Operations are listed in their fixed order.
#include <string>

#include "TMListeners.h"

class ITMKernel;
class ITMResource;

class ITMResourceManager {
 public:
  virtual ~ITMResourceManager() = default;

  // A bad index raises EPlenvarError.
  virtual ITMResource* GetItem(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual ITMKernel* GetKernel() const = 0;
  virtual void AddListener(IResourceEventListener* listener) = 0;
  virtual void RemoveListener(IResourceEventListener* listener) = 0;
  // OnResourceAdded(resource, GetCount() - 1).
  virtual void NotifyResourceAdded(ITMResource* resource) = 0;
  virtual void NotifyResourceChanged(ITMResource* resource) = 0;
  virtual void Clear() = 0;
  // A new resource at the end; no notification.
  virtual ITMResource* AddResource() = 0;
  // Deletes the resource's assignments first; a bad index does nothing.
  virtual void Delete(int index) = 0;
  virtual void DeleteResource(ITMResource* resource) = 0;
  // An identifier that names no resource raises EPlenvarError.
  virtual ITMResource* FindByIdentifier(const std::string& text) const = 0;
  // First index whose identifier equals `text` exactly, or -1.
  virtual int IndexOfIdentifier(const std::string& text) const = 0;
};
