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
//     save the file once;
//  4. send the list's changes one object at a time (PUT with If-Match or
//     If-None-Match, DELETE with If-Match), recording each in the state right
//     after the server took it; a 412 fetches the server's copy and merges
//     again;
//  5. record the pulled items and the new sync token in one transaction.
// The state only ever records what both sides hold. A new object's href is
// made from its UID, and items without a base are matched by UID, so a
// repeated step finds its own earlier work instead of copying it.
#include <functional>
#include <string>
#include <vector>

class ITMKernel;
class TSyncState;
class TCalDavClient;

struct TSyncOptions {
  bool DryRun = false;
  bool AllowMassDelete = false;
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

 private:
  ITMKernel& FKernel;
  TSyncState& FState;
  TCalDavClient& FClient;
  std::function<void()> FSave;
};
