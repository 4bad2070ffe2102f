#include "EMailQueue.h"

#include "CurlSession.h"
#include "MailHeaders.h"
#include "MimeMessage.h"
#include "SmtpClient.h"
#include "TempFiles.h"
#include "UserPrompt.h"

namespace {
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
}  // namespace

TEMailMsgInfo::~TEMailMsgInfo() { TempFiles::Remove(Attachment); }

TEMailQueue::TEMailQueue(TOptionsSource options) : FOptions(std::move(options)) {}

TEMailQueue::~TEMailQueue() = default;

void TEMailQueue::ShowStatus(const std::string& text) {
  if (FShowStatus) FShowStatus(text);
}

void TEMailQueue::QueueEMail(const std::string& htmlMarker, const std::string& recipient,
                             const std::string& attachmentPath, const std::vector<std::string>& bodyLines,
                             const std::string& subject) {
  auto info = std::make_unique<TEMailMsgInfo>();
  info->HtmlMarker = htmlMarker;
  info->Recipient = recipient;
  info->Attachment = attachmentPath;
  info->Body = bodyLines;
  info->Subject = subject;
  FQueue.push_back(std::move(info));
}

void TEMailQueue::ClearEMailQueue() { FQueue.clear(); }

void TEMailQueue::SendQueuedEMails() {
  if (FQueue.empty() || FSending) return;
  FSending = true;
  // Messages queued while a sending runs are sent by it in a further round.
  while (!FQueue.empty()) {
    const TSmtpOptions options = FOptions ? FOptions() : TSmtpOptions{};
    if (IsBlank(options.Host)) {
      Prompt::Warning("You need to fill SMTP Options (Tools->Options->SMTP), before sending email.");
      ClearEMailQueue();
      break;
    }
    std::vector<std::unique_ptr<TEMailMsgInfo>> batch = std::move(FQueue);
    FQueue.clear();
    SendBatch(batch, options);
  }
  FSending = false;
}

void TEMailQueue::SendBatch(std::vector<std::unique_ptr<TEMailMsgInfo>>& batch, const TSmtpOptions& options) {
  ShowStatus("Sending message...");
  Prompt::ProcessPendingEvents();
  try {
    TSmtpClient client(
        options,
        [this](const std::string& text) {
          ShowStatus("SMTP: " + text);
          Prompt::ProcessPendingEvents();
        },
        [] { Prompt::ProcessPendingEvents(); });
    while (!batch.empty()) {
      const TEMailMsgInfo& m = *batch.back();
      TOutgoingMail mail;
      mail.SenderName = options.SenderName;
      mail.SenderEMail = options.SenderEMail;
      mail.Recipient = m.Recipient;
      mail.Subject = m.Subject;
      mail.Body = m.Body;
      mail.Html = !m.HtmlMarker.empty();
      mail.AttachmentPath = m.Attachment;
      client.Send(options.SenderEMail, MailHeader::Recipients(m.Recipient), MimeMessage::Build(mail));
      batch.pop_back();  // releases the message and its attachment file
    }
    client.Disconnect();
  } catch (const std::exception& e) {
    batch.clear();
    Prompt::Error(std::string("Error while trying to send email.\n(") + e.what() +
                  ")\nThe error can occur with failing internet connections or wrong SMTP options(Tools->Options->SMTP).");
  }
  ShowStatus("");
}
