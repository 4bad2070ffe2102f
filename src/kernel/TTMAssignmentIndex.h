#pragma once
// Lookups of the assignment manager's list by task identifier and by
// assignment identifier, so that asking for the assignments of one task does
// not walk the whole list. Keys are the identifiers themselves (16 bytes, no
// text) in flat tables, and a task's assignments are chained through the
// assignments themselves, so a large file's assignments index without an
// allocation per key or per task.
// The index follows the list through Appended, Removed and Relinked; anything
// else makes the owner invalidate it, and it is rebuilt on the next lookup.
// Task identifiers are taken when an assignment is indexed and kept in the
// assignment: a task keeps its identifier while it is assigned (readers set it
// right after creating the task).
#include <memory>
#include <string>
#include <vector>

#include "Guid.h"
#include "GuidMap.h"

class TTMAssignment;

class TTMAssignmentIndex {
 public:
  using TItems = std::vector<std::unique_ptr<TTMAssignment>>;

  bool Valid() const { return FValid; }
  void Invalidate();
  void Rebuild(const TItems& items);

  // The first of the assignments whose task had this identifier, in list
  // order, or none; NextOfTask walks on to the others.
  TTMAssignment* FirstOfTask(const TGuid& task) const;
  static TTMAssignment* NextOfTask(const TTMAssignment* assignment);
  // The first assignment of that identifier, or none. The text form must be
  // the identifier's own text (upper-case digits), as the items give it.
  TTMAssignment* ByIdentifier(const std::string& identifier) const;
  TTMAssignment* ByIdentifier(const TGuid& identifier) const;

  // Room for this many assignments in all.
  void Reserve(size_t count);
  // The assignment was appended at the end of the list.
  void Appended(TTMAssignment* assignment);
  // For a reader: files an assignment about to be appended unless its
  // identifier is taken or its task already has its resource (then false,
  // and nothing changed). One lookup per table instead of a search and a
  // filing each.
  bool AppendedUnlessTaken(TTMAssignment* assignment);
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
  // Takes the assignment out of its task's chain, as filed.
  void Unfile(TTMAssignment* assignment);
  // Files it at the end of its present task's chain; `first` is that
  // chain's entry.
  static void Chain(TTMAssignment*& first, TTMAssignment* assignment);
  void FileTask(TTMAssignment* assignment);

  bool FValid = false;
  TGuidMap<TTMAssignment*> FByTask;  // the first of each task's chain
  TGuidMap<TFirst> FByIdentifier;
};
