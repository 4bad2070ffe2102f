#pragma once
// The distribution part of the application core: the e-mail queue and the FTP
// upload queue with the routines that fill them from the to-do list. It reads
// the SMTP and FTP settings (and the passwords the settings hold) at every
// sending, and reports progress through the status-text hook.
#include <optional>
#include <string>
#include <vector>

#include "DistributionOptions.h"
#include "EMailQueue.h"
#include "FTPUploadQueue.h"
#include "StatusHook.h"

class ITMAssignmentManager;
class ITMResource;
class ITMResourceManager;
class ITMTask;
class TTMApplicationPropManager;

class TTMDistribution {
 public:
  explicit TTMDistribution(TTMApplicationPropManager& settings);
  ~TTMDistribution();
  TTMDistribution(const TTMDistribution&) = delete;
  TTMDistribution& operator=(const TTMDistribution&) = delete;

  // ShowStatus: the main window's status line ("" clears it).
  void SetStatusHook(TStatusHook hook);
  // Told which message or upload of a sending is under way.
  void SetProgressHook(TProgressHook hook);

  // A sending or publishing is under way (the interface keeps processing its
  // events meanwhile, so commands can arrive). The routines below refuse to
  // start then, with BusyText() as a warning.
  bool IsBusy() const;
  static std::string BusyText();

  // The e-mail queue.
  void QueueEMail(const std::string& htmlMarker, const std::string& recipient, const std::string& attachmentPath,
                  const std::vector<std::string>& bodyLines, const std::string& subject,
                  const std::string& label = "");
  void ClearEMailQueue();
  void SendQueuedEMails();
  TEMailQueue& EMailQueue() { return FEMail; }

  // The upload queue.
  void QueueUpload(const std::string& localPath, const std::string& remoteName, const std::string& label = "");
  bool PutQueuedFiles();
  TFTPUploadQueue& UploadQueue() { return FUploads; }

  // Each resource's open tasks as an HTML to-do list with a CSV attachment,
  // one message per resource, then the queue is sent.
  void SendToDoListsByEMail(const std::vector<ITMResource*>& resources, ITMResourceManager& resourceManager);
  // Each resource's open tasks as an HTML page on the FTP server, then the
  // optional notification mails with the link.
  void PublishToDoListsByFTP(const std::vector<ITMResource*>& resources, ITMResourceManager& resourceManager);
  // "Send task to assigned resource": the selected tasks, one "Tasks Info"
  // message to every resource assigned to at least one of them, then the
  // queue is sent.
  void SendTasksToResources(const std::vector<ITMTask*>& selected, ITMAssignmentManager& assignments);

  // What the clients are given, from the settings. An SMTP "Type" other than
  // 0 or 1 keeps the authentication used before.
  TSmtpOptions SmtpOptions();
  TFtpOptions FtpOptions() const;
  // Certificates to trust instead of the system store (a private CA).
  void SetCaFile(const std::string& path) { FCaFile = path; }

 private:
  std::vector<std::string> RenderPage(const std::vector<ITMTask*>& tasks, const std::string& title) const;
  // A resource's open tasks in to-do list order with the list's title and
  // page; none, after telling the user, when all its tasks are completed.
  struct TToDoList {
    std::vector<ITMTask*> Tasks;
    std::string Title;
    std::vector<std::string> Page;
  };
  std::optional<TToDoList> OpenToDoList(ITMResource& resource, ITMAssignmentManager& assignments) const;
  // A temporary CSV file with the tasks; empty when none could be made.
  static std::string WriteAttachment(const std::vector<ITMTask*>& tasks);
  // True (after the warning) when a sending is under way.
  bool RefuseWhileBusy() const;

  TTMApplicationPropManager& FSettings;
  TSmtpAuth FSmtpAuth = TSmtpAuth::None;
  std::string FCaFile;
  TEMailQueue FEMail;
  TFTPUploadQueue FUploads;
  bool FBusy = false;  // a routine below runs
};
