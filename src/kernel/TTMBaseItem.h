#pragma once
// Identity and name shared by every task, category, resource and assignment.
#include <string>

#include "Guid.h"

class TTMBaseItem {
 public:
  TTMBaseItem() : FIdentifier(Guid::New()) {}
  // For an item whose identifier is set at once (a file reader): no random
  // identifier is made first.
  struct TNoIdentifier {};
  explicit TTMBaseItem(TNoIdentifier) {}
  virtual ~TTMBaseItem() = default;
  TTMBaseItem(const TTMBaseItem&) = delete;
  TTMBaseItem& operator=(const TTMBaseItem&) = delete;

  const std::string& GetName() const { return FName; }
  void SetName(const std::string& name) { FName = name; }
  void SetName(std::string&& name) { FName = std::move(name); }
  std::string GetIdentifier() const { return Guid::ToString(FIdentifier); }
  // The identifier itself, for lookups that need no text.
  const TGuid& GetGuid() const { return FIdentifier; }
  // For a reader that has parsed the identifier already. Nobody is told:
  // set it before the item joins a list.
  void SetParsedIdentifier(const TGuid& guid) { FIdentifier = guid; }
  // Parses the registry form; anything else gives the item a new identifier.
  // Virtual so that an item kept in an identifier index can re-file itself.
  virtual void SetIdentifier(const std::string& text) {
    if (!Guid::TryParse(text, FIdentifier)) FIdentifier = Guid::New();
  }

 private:
  TGuid FIdentifier;
  std::string FName;
};
