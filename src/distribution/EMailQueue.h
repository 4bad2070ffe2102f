#pragma once
// The e-mail queue: messages are composed by several routines, queued, and
// sent together over one SMTP connection, the last queued first. A message the
// server refuses for its recipient (or whose address is not one) is skipped
// and the others still go; a failure of the connection stops the sending.
// When anything was not sent, one error message lists what was sent and, for
// each message that was not, whom it was for and why.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DistributionOptions.h"
#include "StatusHook.h"

// One queued message. It owns its attachment file: the file is deleted when
// the message is released, sent or not.
struct TEMailMsgInfo {
  std::string HtmlMarker;  // not empty: the body is HTML
  std::string Subject;
  std::vector<std::string> Body;
  std::string Recipient;
  std::string Attachment;  // full path, or empty
  std::string Label;       // whom the message is for, in reports (the resource's name)

  TEMailMsgInfo() = default;
  ~TEMailMsgInfo();
  TEMailMsgInfo(const TEMailMsgInfo&) = delete;
  TEMailMsgInfo& operator=(const TEMailMsgInfo&) = delete;
};

class TEMailQueue {
 public:
  using TOptionsSource = std::function<TSmtpOptions()>;

  // options is read at every sending (the sender's name and address too).
  explicit TEMailQueue(TOptionsSource options);
  ~TEMailQueue();

  // Where the status texts go ("" clears the line).
  void SetStatusHook(TStatusHook hook) { FShowStatus = std::move(hook); }
  void SetProgressHook(TProgressHook hook) { FProgress = std::move(hook); }

  // Appends a message; the queue takes over the attachment file. `label`
  // names the message's addressee in the report (the recipient when empty).
  void QueueEMail(const std::string& htmlMarker, const std::string& recipient, const std::string& attachmentPath,
                  const std::vector<std::string>& bodyLines, const std::string& subject,
                  const std::string& label = "");
  void ClearEMailQueue();
  // Sends every queued message over one connection, last queued first.
  // Returns at once while a sending is in progress.
  void SendQueuedEMails();

  size_t Count() const { return FQueue.size(); }
  const TEMailMsgInfo& Item(size_t index) const { return *FQueue[index]; }
  bool IsSending() const { return FSending; }

 private:
  void ShowStatus(const std::string& text);
  void SendBatch(std::vector<std::unique_ptr<TEMailMsgInfo>>& batch, const TSmtpOptions& options);
  // The report line of a message: its label and its address.
  static std::string Describe(const TEMailMsgInfo& message);

  TOptionsSource FOptions;
  TStatusHook FShowStatus;
  TProgressHook FProgress;
  std::vector<std::unique_ptr<TEMailMsgInfo>> FQueue;
  bool FSending = false;
};
