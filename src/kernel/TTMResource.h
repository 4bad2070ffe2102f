/*
 * Keeps a resource's texts as plain strings behind the ITMResource interface, while GetName and
 * the identifier come from the base. The setters store any text unchecked and notify nobody;
 * listeners hear of an edit through the manager's NotifyResourceChanged.
 */
#pragma once
// A member of the team: e-mail, address, phone, job title, the base name of the
// published to-do file and the department. All texts start empty.
#include <string>

#include "ITMResource.h"

class TTMResourceManager;

class TTMResource : public ITMResource {
 public:
  // TTMResourceManager::AddResource passes itself here and owns the new object.
  explicit TTMResource(TTMResourceManager* manager) : FManager(manager) {}

  void SetEMail(const std::string& value) override { FEMail = value; }
  std::string GetEMail() const override { return FEMail; }
  void SetAddress(const std::string& value) override { FAddress = value; }
  std::string GetAddress() const override { return FAddress; }
  void SetPhone(const std::string& value) override { FPhone = value; }
  std::string GetPhone() const override { return FPhone; }
  void SetJobTitle(const std::string& value) override { FJobTitle = value; }
  std::string GetJobTitle() const override { return FJobTitle; }
  void SetToDoFileName(const std::string& value) override { FToDoFileName = value; }
  std::string GetToDoFileName() const override { return FToDoFileName; }
  std::string GetDisplayName() const override;
  void SetDepartment(const std::string& value) override { FDepartment = value; }
  std::string GetDepartment() const override { return FDepartment; }

  TTMResourceManager* GetManager() const { return FManager; }

 private:
  // Not owned. The manager holds its resources by unique_ptr, so this back pointer stays valid
  // while the resource is in its list.
  TTMResourceManager* FManager;
  std::string FEMail;
  std::string FAddress;
  std::string FPhone;
  std::string FJobTitle;
  std::string FToDoFileName;
  std::string FDepartment;
};
