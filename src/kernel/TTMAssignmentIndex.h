#pragma once
// Lookups of the assignment manager's list by task identifier and by
// assignment identifier, so that asking for the assignments of one task does
// not walk the whole list. Keys are the identifiers themselves (16 bytes, no
// text), so a large file's assignments index without an allocation per key.
// The index follows the list through Appended, Removed and Relinked; anything
// else makes the owner invalidate it, and it is rebuilt on the next lookup.
// Task identifiers are taken when an assignment is indexed and kept in the
// assignment: a task keeps its identifier while it is assigned (readers set it
// right after creating the task).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Guid.h"

class TTMAssignment;

class TTMAssignmentIndex {
 public:
  using TItems = std::vector<std::unique_ptr<TTMAssignment>>;

  bool Valid() const { return FValid; }
  void Invalidate();
  void Rebuild(const TItems& items);

  // The assignments whose task had this identifier, in list order; none when
  // there are none. The text form is compared without regard to case.
  const std::vector<TTMAssignment*>* OfTask(const TGuid& task) const;
  const std::vector<TTMAssignment*>* OfTask(const std::string& taskIdentifier) const;
  // The first assignment of that identifier, or none. The text form must be
  // the identifier's own text (upper-case digits), as the items give it.
  TTMAssignment* ByIdentifier(const std::string& identifier) const;
  TTMAssignment* ByIdentifier(const TGuid& identifier) const;

  // Room for this many assignments in all.
  void Reserve(size_t count);
  // The assignment was appended at the end of the list.
  void Appended(TTMAssignment* assignment);
  // The assignment is about to leave the list.
  void Removed(TTMAssignment* assignment);
  // The last assignment of the list got another task.
  void Relinked(TTMAssignment* assignment);

 private:
  // The first assignment of an identifier and how many share it (only an
  // identifier set by hand can be shared).
  struct TFirst {
    TTMAssignment* Assignment = nullptr;
    int Count = 0;
  };
  static void Erase(std::vector<TTMAssignment*>& list, TTMAssignment* assignment);
  // Takes the assignment out of its task's list, as filed.
  void Unfile(TTMAssignment* assignment);
  // Files it under its present task.
  void FileTask(TTMAssignment* assignment);

  bool FValid = false;
  std::unordered_map<TGuid, std::vector<TTMAssignment*>, TGuidHash> FByTask;
  std::unordered_map<TGuid, TFirst, TGuidHash> FByIdentifier;
};
