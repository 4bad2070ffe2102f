#pragma once
// The SMTP client: one connection for a run of messages, TLS whenever the
// server offers it, and never a password over an unsecured line to another
// machine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CurlSession.h"
#include "DistributionOptions.h"

class TCurlSession;

// The server refused a recipient of the message (a 5xx reply to RCPT TO), or
// the address is not one; other messages can still go over the connection.
class ERecipientRefused : public ETransferError {
 public:
  using ETransferError::ETransferError;
};

class TSmtpClient {
 public:
  // status receives the client's status texts (without prefix); it is also the
  // moment to let the interface process its events.
  TSmtpClient(TSmtpOptions options, std::function<void(const std::string&)> status,
              std::function<void()> idle);
  ~TSmtpClient();
  TSmtpClient(const TSmtpClient&) = delete;
  TSmtpClient& operator=(const TSmtpClient&) = delete;

  // Sends one message; the first call connects. Throws ERecipientRefused
  // when the message cannot go to its recipients, ETransferError otherwise.
  void Send(const std::string& envelopeFrom, const std::vector<std::string>& recipients,
            const std::string& message);
  // Says goodbye to the server and closes the connection.
  void Disconnect();
  bool IsConnected() const;

  // The URL the client connects to ("smtps://" for port 465 or implicit TLS).
  static std::string Url(const TSmtpOptions& options);
  // True when a password may only travel over TLS: user-name authentication
  // to any host other than this machine.
  static bool RequiresTls(const TSmtpOptions& options);

 private:
  TSmtpOptions FOptions;
  std::function<void(const std::string&)> FStatus;
  std::unique_ptr<TCurlSession> FSession;
};

// Shared by the SMTP and FTP clients.
namespace NetHost {
// Host and port of "host", "host:port" or "[v6]:port"; port stays as given when none.
void Split(const std::string& text, std::string& host, int& port);
// The host as it stands in a URL (IPv6 in brackets); throws ETransferError for
// a name with characters no host name has.
std::string ForUrl(const std::string& host);
bool IsLoopback(const std::string& host);
}  // namespace NetHost
