#pragma once
// Lookups of the assignment manager's list by task identifier (without regard
// to case) and by assignment identifier (exact), so that asking for the
// assignments of one task does not walk the whole list. The index follows the
// list through Appended, Removed and Relinked; anything else makes the owner
// invalidate it, and it is rebuilt on the next lookup. Task identifiers are
// taken when an assignment is indexed: a task keeps its identifier while it is
// assigned (readers set it right after creating the task).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TTMAssignment;

class TTMAssignmentIndex {
 public:
  using TItems = std::vector<std::unique_ptr<TTMAssignment>>;

  bool Valid() const { return FValid; }
  void Invalidate();
  void Rebuild(const TItems& items);

  // The assignments whose task had this identifier, in list order; none when
  // there are none.
  const std::vector<TTMAssignment*>* OfTask(const std::string& taskIdentifier) const;
  // The first assignment of that identifier, or none.
  TTMAssignment* ByIdentifier(const std::string& identifier) const;

  // The assignment was appended at the end of the list.
  void Appended(TTMAssignment* assignment);
  // The assignment is about to leave the list.
  void Removed(TTMAssignment* assignment);
  // The last assignment of the list got another task.
  void Relinked(TTMAssignment* assignment);

 private:
  struct TKeys {
    std::string Task;  // upper-case task identifier, empty without a task
    std::string Identifier;
  };
  static void Erase(std::vector<TTMAssignment*>& list, TTMAssignment* assignment);

  bool FValid = false;
  std::unordered_map<std::string, std::vector<TTMAssignment*>> FByTask;
  std::unordered_map<std::string, std::vector<TTMAssignment*>> FByIdentifier;
  std::unordered_map<const TTMAssignment*, TKeys> FKeys;
};
