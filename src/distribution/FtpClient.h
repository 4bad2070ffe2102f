#pragma once
// The FTP client: logs in (directly, through an FTP proxy of a chosen kind or
// through an HTTP CONNECT tunnel), changes to the publishing folder once and
// stores files in ASCII mode, all over one connection.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DistributionOptions.h"

class TCurlSession;

// How the client logs in: whom it connects to, the log-in libcurl performs,
// and the commands that follow it before the change of folder.
struct TFtpLoginPlan {
  std::string Host;  // where the control connection goes
  int Port = 21;
  std::string User;
  std::string Password;
  std::vector<std::string> Commands;
  std::string HttpProxy;  // "http://host:port" for the tunnel kind
  std::string HttpProxyUser;
  std::string HttpProxyPassword;
};

class TFtpClient {
 public:
  TFtpClient(TFtpOptions options, std::function<void(const std::string&)> status, std::function<void()> idle);
  ~TFtpClient();
  TFtpClient(const TFtpClient&) = delete;
  TFtpClient& operator=(const TFtpClient&) = delete;

  // Uploads the local file under remoteName into Outdir, replacing a file of
  // that name. The first call connects, logs in and changes the folder.
  // Throws ETransferError.
  void Store(const std::string& localPath, const std::string& remoteName);
  void Disconnect();
  // The verb of the last command sent ("CWD", "STOR", ...).
  std::string LastCommand() const;

  static TFtpLoginPlan LoginPlan(const TFtpOptions& options);

 private:
  TFtpOptions FOptions;
  TFtpLoginPlan FPlan;
  std::function<void(const std::string&)> FStatus;
  std::unique_ptr<TCurlSession> FSession;
  bool FLoggedIn = false;
};
