#include "SmtpTestMessage.h"

#include <exception>

#include "MailHeaders.h"
#include "MimeMessage.h"
#include "SmtpClient.h"
#include "Translate.h"

namespace SmtpTestMessage {

std::string Build(const TSmtpOptions& options) {
  TOutgoingMail mail;
  mail.SenderName = options.SenderName;
  mail.SenderEMail = options.SenderEMail;
  mail.Subject = PlTr("SmtpTestMessage", "Subject");
  mail.Body = {PlTr("SmtpTestMessage", "Test Message")};
  return MimeMessage::Build(mail);
}

std::string Send(const TSmtpOptions& options, const std::function<void(const std::string&)>& status,
                 const std::function<void()>& idle) {
  try {
    // The wrappers test the hooks first because calling an empty std::function throws
    // std::bad_function_call; that lets callers leave out `idle` or pass no status hook.
    TSmtpClient client(
        options, [&](const std::string& text) { if (status) status(text); },
        [&] { if (idle) idle(); });
    const std::string self = MailHeader::AddressOf(options.SenderEMail);
    client.Send(self, {self}, Build(options));
    client.Disconnect();
  } catch (const std::exception& e) {
    // The client closes its connection when it goes.
    return e.what();
  }
  return "OK";
}

}  // namespace SmtpTestMessage
