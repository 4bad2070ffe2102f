/*
 * Stores queued local files on an FTP server over one client, in the order they were queued. The
 * first failure ends the run, and each local file is deleted once its entry is released, whether
 * it was stored or not. Interface events run meanwhile, so the queue is moved into a local batch
 * first.
 */
#include "FTPUploadQueue.h"

#include "FtpClient.h"
#include "TempFiles.h"
#include "Translate.h"
#include "UserPrompt.h"

namespace {
// Commands of the log-in and the change of folder.
bool IsSessionCommand(const std::string& verb) {
  // The empty verb covers a failure before any command was recorded, such as a connection that was
  // never made.
  for (const char* v : {"", "USER", "PASS", "ACCT", "AUTH", "PBSZ", "PROT", "CWD", "SITE", "OPEN"})
    if (verb == v) return true;
  return false;
}
}  // namespace

TFTPFileInfo::~TFTPFileInfo() { TempFiles::Remove(LocalPath); }

TFTPUploadQueue::TFTPUploadQueue(TOptionsSource options) : FOptions(std::move(options)) {}

TFTPUploadQueue::~TFTPUploadQueue() = default;

void TFTPUploadQueue::ShowStatus(const std::string& text) {
  if (FShowStatus) FShowStatus(text);
}

void TFTPUploadQueue::QueueUpload(const std::string& localPath, const std::string& remoteName,
                                  const std::string& label) {
  FQueue.push_back(std::make_unique<TFTPFileInfo>(localPath, remoteName, label));
}

bool TFTPUploadQueue::PutQueuedFiles() {
  // True here means only that this call met no failure: a nested call returns it while the outer
  // one is still storing.
  if (FQueue.empty() || FPutting) return true;
  FPutting = true;
  bool ok = true;
  // Files queued from now on stay in FQueue for the next call.
  TFTPFileInfoList batch = std::move(FQueue);
  FQueue.clear();
  ShowStatus(PlTr("Distribution", "Putting data to ftp..."));
  Prompt::ProcessPendingEvents();
  std::string storing;  // the labelled page being stored, for the failure text
  try {
    TFtpClient client(
        FOptions ? FOptions() : TFtpOptions{},
        [this](const std::string& text) {
          ShowStatus("FTP: " + text);
          Prompt::ProcessPendingEvents();
        },
        [] { Prompt::ProcessPendingEvents(); });
    for (size_t i = 0; i < batch.size(); ++i) {
      auto& entry = batch[i];
      const std::string whom = entry->Label.empty() ? entry->RemoteName
                                                   : PlTrArgs(PlTr("Distribution", "'%1' (%2)"), {entry->Label, entry->RemoteName});
      if (FProgress) FProgress(i + 1, batch.size(), whom);
      try {
        client.Store(entry->LocalPath, entry->RemoteName);
      } catch (const std::exception&) {
        // A refused log-in or folder concerns every page, not this one.
        if (!entry->Label.empty() && !IsSessionCommand(client.LastCommand())) storing = whom;
        throw;
      }
      // Only the pointer is emptied; the slot remains, so the index and the total shown as
      // progress stay right.
      entry.reset();  // deletes the uploaded page
    }
    batch.clear();
    client.Disconnect();
  } catch (const std::exception& e) {
    ShowStatus("");
    // Deletes the local files of the failed page and those after it; a retry needs them queued
    // anew.
    batch.clear();
    ok = false;
    std::string text = e.what();
    if (!storing.empty())
      text += "\n" + PlTrArgs(PlTr("Distribution", "(while putting the to-do list of %1; it and those after it were not put)"),
                              {storing});
    Prompt::Error(text);
  }
  ShowStatus("");
  FPutting = false;
  return ok;
}
