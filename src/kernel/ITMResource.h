#pragma once
// A member of the team. Setters store the text as given and notify nobody.
#include <string>

#include "TTMBaseItem.h"

class ITMResource : public TTMBaseItem {
 public:
  ~ITMResource() override = default;

  virtual void SetEMail(const std::string& value) = 0;
  virtual std::string GetEMail() const = 0;
  virtual void SetAddress(const std::string& value) = 0;
  virtual std::string GetAddress() const = 0;
  virtual void SetPhone(const std::string& value) = 0;
  virtual std::string GetPhone() const = 0;
  virtual void SetJobTitle(const std::string& value) = 0;
  virtual std::string GetJobTitle() const = 0;
  virtual void SetToDoFileName(const std::string& value) = 0;
  virtual std::string GetToDoFileName() const = 0;
  // The name, followed by " (job title)" when there is a job title.
  virtual std::string GetDisplayName() const = 0;
  virtual void SetDepartment(const std::string& value) = 0;
  virtual std::string GetDepartment() const = 0;
};
