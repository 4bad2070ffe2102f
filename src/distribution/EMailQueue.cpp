/*
 * Holds composed messages until a sending, then moves them out as a batch and hands them one by
 * one to a single SMTP client. Each message is destroyed as soon as its outcome is noted, which
 * also removes its attachment file. Pending interface events are processed during the sending, so
 * other code may queue messages or ask for another sending meanwhile; the sending flag and the
 * separate batch keep that from disturbing the loop.
 */
#include "EMailQueue.h"

#include "CurlSession.h"
#include "MailHeaders.h"
#include "MimeMessage.h"
#include "SmtpClient.h"
#include "TempFiles.h"
#include "Translate.h"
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
                             const std::string& subject, const std::string& label) {
  auto info = std::make_unique<TEMailMsgInfo>();
  info->Label = label;
  info->HtmlMarker = htmlMarker;
  info->Recipient = recipient;
  info->Attachment = attachmentPath;
  info->Body = bodyLines;
  info->Subject = subject;
  FQueue.push_back(std::move(info));
}

// Destroying the entries deletes their attachment files too, so cleared messages cannot be sent
// later.
void TEMailQueue::ClearEMailQueue() { FQueue.clear(); }

void TEMailQueue::SendQueuedEMails() {
  // A call made from an event handler during a sending ends here; the loop below picks up whatever
  // that handler queued.
  if (FQueue.empty() || FSending) return;
  FSending = true;
  // Messages queued while a sending runs are sent by it in a further round.
  while (!FQueue.empty()) {
    // Read anew for each round, so settings changed during one round apply to the next.
    const TSmtpOptions options = FOptions ? FOptions() : TSmtpOptions{};
    if (IsBlank(options.Host)) {
      Prompt::Warning(PlTr("Distribution", "You need to fill SMTP Options (Tools->Options->SMTP), before sending email."));
      ClearEMailQueue();
      break;
    }
    // The batch must be separate from FQueue: SendBatch holds a reference to its last element
    // while events run, and a handler may append to FQueue or clear it.
    std::vector<std::unique_ptr<TEMailMsgInfo>> batch = std::move(FQueue);
    FQueue.clear();
    SendBatch(batch, options);
  }
  FSending = false;
}

std::string TEMailQueue::Describe(const TEMailMsgInfo& message) {
  const std::string address = MailHeader::OneLine(message.Recipient);
  if (message.Label.empty()) return address.empty() ? PlTr("Distribution", "(no address)") : address;
  return PlTrArgs(PlTr("Distribution", "'%1' (%2)"),
                  {message.Label, address.empty() ? PlTr("Distribution", "no address") : address});
}

void TEMailQueue::SendBatch(std::vector<std::unique_ptr<TEMailMsgInfo>>& batch, const TSmtpOptions& options) {
  ShowStatus(PlTr("Distribution", "Sending message..."));
  Prompt::ProcessPendingEvents();
  std::vector<std::string> sent;
  std::vector<std::string> notSent;  // "whom: why"
  std::string connectionError;
  try {
    TSmtpClient client(
        options,
        [this](const std::string& text) {
          ShowStatus("SMTP: " + text);
          Prompt::ProcessPendingEvents();
        },
        [] { Prompt::ProcessPendingEvents(); });
    const size_t count = batch.size();
    while (!batch.empty()) {
      const TEMailMsgInfo& m = *batch.back();
      // The batch shrinks by one per message, so with three queued this counts 3-3+1 = 1, then 2,
      // then 3.
      if (FProgress) FProgress(count - batch.size() + 1, count, Describe(m));
      TOutgoingMail mail;
      mail.SenderName = options.SenderName;
      mail.SenderEMail = options.SenderEMail;
      mail.Recipient = m.Recipient;
      mail.Subject = m.Subject;
      mail.Body = m.Body;
      mail.Html = !m.HtmlMarker.empty();
      mail.AttachmentPath = m.Attachment;
      try {
        client.Send(options.SenderEMail, MailHeader::Recipients(m.Recipient), MimeMessage::Build(mail));
        sent.push_back(Describe(m));
      } catch (const ERecipientRefused& e) {
        // A refused recipient leaves the connection usable, so the loop goes on to the next
        // message.
        notSent.push_back(Describe(m) + ": " + e.what());
      } catch (const std::exception& e) {
        notSent.push_back(Describe(m) + ": " + e.what());
        // Already listed with its own reason, the message leaves the batch before the rethrow;
        // otherwise the outer handler would list it again as not sent.
        batch.pop_back();
        throw;
      }
      batch.pop_back();  // releases the message and its attachment file
    }
    client.Disconnect();
  } catch (const std::exception& e) {
    // Also reached when the client cannot be constructed; the whole batch is then listed as not
    // sent.
    connectionError = e.what();
    // Last queued first: what is left is listed in sending order.
    for (auto it = batch.rbegin(); it != batch.rend(); ++it)
      notSent.push_back(PlTrArgs(PlTr("Distribution", "%1: not sent, the sending stopped."), {Describe(**it)}));
    batch.clear();
  }
  ShowStatus("");
  // When only the disconnecting failed, every message has gone and no error is shown.
  if (notSent.empty()) return;
  std::string report;
  if (!connectionError.empty())
    report = PlTrArgs(PlTr("Distribution", "Error while trying to send email.\n(%1)\nThe error can occur with failing "
                                           "internet connections or wrong SMTP options(Tools->Options->SMTP).\n\n"),
                      {connectionError});
  else
    report = PlTr("Distribution", "Some messages were not sent.\n\n");
  report += PlTr("Distribution", "Sent:");
  if (sent.empty()) report += " " + PlTr("Distribution", "none");
  for (const std::string& line : sent) report += "\n  " + line;
  report += "\n" + PlTr("Distribution", "Not sent:");
  for (const std::string& line : notSent) report += "\n  " + line;
  Prompt::Error(PlTr("Distribution", "Error"), report);
}
