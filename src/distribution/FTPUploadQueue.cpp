#include "FTPUploadQueue.h"

#include "FtpClient.h"
#include "TempFiles.h"
#include "UserPrompt.h"

TFTPFileInfo::~TFTPFileInfo() { TempFiles::Remove(LocalPath); }

TFTPUploadQueue::TFTPUploadQueue(TOptionsSource options) : FOptions(std::move(options)) {}

TFTPUploadQueue::~TFTPUploadQueue() = default;

void TFTPUploadQueue::ShowStatus(const std::string& text) {
  if (FShowStatus) FShowStatus(text);
}

void TFTPUploadQueue::QueueUpload(const std::string& localPath, const std::string& remoteName) {
  FQueue.push_back(std::make_unique<TFTPFileInfo>(localPath, remoteName));
}

bool TFTPUploadQueue::PutQueuedFiles() {
  if (FQueue.empty() || FPutting) return true;
  FPutting = true;
  bool ok = true;
  TFTPFileInfoList batch = std::move(FQueue);
  FQueue.clear();
  ShowStatus("Putting data to ftp...");
  Prompt::ProcessPendingEvents();
  try {
    TFtpClient client(
        FOptions ? FOptions() : TFtpOptions{},
        [this](const std::string& text) {
          ShowStatus("FTP: " + text);
          Prompt::ProcessPendingEvents();
        },
        [] { Prompt::ProcessPendingEvents(); });
    for (auto& entry : batch) {
      client.Store(entry->LocalPath, entry->RemoteName);
      entry.reset();  // deletes the uploaded page
    }
    batch.clear();
    client.Disconnect();
  } catch (const std::exception& e) {
    ShowStatus("");
    batch.clear();
    ok = false;
    Prompt::Error(e.what());
  }
  ShowStatus("");
  FPutting = false;
  return ok;
}
