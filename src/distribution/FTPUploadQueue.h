#pragma once
// The upload queue: pages waiting to be put on the FTP server, uploaded in
// order over one connection.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DistributionOptions.h"
#include "StatusHook.h"

// One queued upload. It owns the local file: the file is deleted when the entry
// is released, uploaded or not.
struct TFTPFileInfo {
  std::string LocalPath;
  std::string RemoteName;

  std::string Label;  // whose page it is, in progress and failure texts (the resource's name)

  TFTPFileInfo(std::string localPath, std::string remoteName, std::string label = "")
      : LocalPath(std::move(localPath)), RemoteName(std::move(remoteName)), Label(std::move(label)) {}
  ~TFTPFileInfo();
  TFTPFileInfo(const TFTPFileInfo&) = delete;
  TFTPFileInfo& operator=(const TFTPFileInfo&) = delete;
};

using TFTPFileInfoList = std::vector<std::unique_ptr<TFTPFileInfo>>;

class TFTPUploadQueue {
 public:
  using TOptionsSource = std::function<TFtpOptions()>;

  explicit TFTPUploadQueue(TOptionsSource options);
  ~TFTPUploadQueue();

  void SetStatusHook(TStatusHook hook) { FShowStatus = std::move(hook); }
  void SetProgressHook(TProgressHook hook) { FProgress = std::move(hook); }

  // A failure while storing a labelled page names it after the server's answer.
  void QueueUpload(const std::string& localPath, const std::string& remoteName, const std::string& label = "");
  void ClearQueue() { FQueue.clear(); }
  // Uploads the queue; reports a failure in the error box and returns false.
  // Returns at once (true) while an upload is in progress.
  bool PutQueuedFiles();

  size_t Count() const { return FQueue.size(); }
  const TFTPFileInfo& Item(size_t index) const { return *FQueue[index]; }
  bool IsPutting() const { return FPutting; }

 private:
  void ShowStatus(const std::string& text);

  TOptionsSource FOptions;
  TStatusHook FShowStatus;
  TProgressHook FProgress;
  TFTPFileInfoList FQueue;
  bool FPutting = false;
};
