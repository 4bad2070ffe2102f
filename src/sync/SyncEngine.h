#pragma once
// One sync of a linked to-do list with its CalDAV collection.
//
// Order of work, so that a sync cut off at any moment leaves both sides whole
// and the next sync finishes the job without duplicates:
//  1. list the server's changes (sync-collection with the stored token, else
//     a calendar-query of ETags) and fetch the changed objects (multiget);
//  2. merge every item three ways against its base and decide, in memory;
//     refuse a mass deletion; stop here for a dry run;
//  3. write what the server changed into the list in one update bracket and
//     save the file once; the pulled items the list now holds as the server
//     does are recorded right after the save (put aside in the state until
//     then);
//  4. send the list's changes one object at a time (PUT with If-Match or
//     If-None-Match, DELETE with If-Match), recording each in the state right
//     after the server took it; a 412 fetches the server's copy and merges
//     again;
//  5. record the other pulled items (in transactions of a few hundred, as
//     step 4 goes past them) and, last, the new sync token.
// The state only ever records what both sides hold. Only the items that
// changed have their bases (the state's copies of the last sync) read, one
// at a time, and the forms of both sides are made in batches, so a large
// list is not held several times over. A new object's href is
// made from its UID, and items without a base are matched by UID, so a
// repeated step finds its own earlier work instead of copying it.
//
// The list is only touched inside the work handed to the kernel access (see
// SetKernelAccess): reading the list, deciding, writing the server's changes
// and saving; the requests run between those pieces. A program whose kernel
// lives on another thread than the sync runs the pieces there.
#include <functional>
#include <string>
#include <vector>

class ITMKernel;
class TSyncState;
class TCalDavClient;
struct TFieldConflict;

struct TSyncOptions {
  bool DryRun = false;
  bool AllowMassDelete = false;
};

// A field both sides changed, and which value the sync kept.
struct TSyncConflict {
  std::string TaskGuid;
  std::string Task;   // the task's name
  std::string Field;  // "SUMMARY", "DUE" ...
  std::string Kept, Other;            // as the report shows them
  std::string KeptValue, OtherValue;  // the field's lines ("\n" after each)
  bool LocalKept = false;
  std::string Source;  // where the other value came from
};

struct TSyncReport {
  int AddedLocally = 0;
  int UpdatedLocally = 0;
  int DeletedLocally = 0;
  int Created = 0;  // on the server
  int Updated = 0;
  int Deleted = 0;
  int Merged = 0;   // items changed on both sides
  std::vector<std::string> Conflicts;
  std::vector<TSyncConflict> ConflictDetails;  // one per entry of Conflicts
  std::vector<std::string> Notes;
  // A mass deletion was refused: nothing was changed.
  bool MassDeleteRefused = false;
  int LocalCount = 0, RemoteCount = 0;
};

class TSyncEngine {
 public:
  // `save` writes the list's file (the kernel's Save).
  TSyncEngine(ITMKernel& kernel, TSyncState& state, TCalDavClient& client, std::function<void()> save);
  // Raises EPlenvarError (EHttpError, EDavError, ESyncStateError) on failure;
  // what was done before the failure is recorded and consistent.
  TSyncReport Run(const TSyncOptions& options);

  // Runs a piece of work that touches the kernel; the default runs it at
  // once. An exception the work raises comes out of Run as usual.
  using TKernelAccess = std::function<void(const std::function<void()>&)>;
  void SetKernelAccess(TKernelAccess access) { FAccess = std::move(access); }

 private:
  void OnKernel(const std::function<void()>& work);
  void AddConflict(TSyncReport& report, const std::string& guid, const std::string& name, const TFieldConflict& c,
                   const std::string& serverText, const std::string& href);
  TKernelAccess FAccess;
  ITMKernel& FKernel;
  TSyncState& FState;
  TCalDavClient& FClient;
  std::function<void()> FSave;
};
