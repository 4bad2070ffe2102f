#pragma once
// Real servers on 127.0.0.1 for the distribution tests: aiosmtpd and
// pyftpdlib under Debian's python3, tinyproxy, and a throw-away certificate.
#include <sys/types.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

// A child process that prints "PORT <n>" when it listens; killed at the end.
class TChildServer {
 public:
  TChildServer(const std::vector<std::string>& argv, const std::filesystem::path& logDir);
  ~TChildServer();
  TChildServer(const TChildServer&) = delete;
  TChildServer& operator=(const TChildServer&) = delete;
  int Port() const { return FPort; }

 private:
  pid_t FPid = -1;
  int FPort = 0;
};

// A port that nothing listens on (bound and released at once).
int FreeLoopbackPort();

class TSmtpTestServer {
 public:
  struct TOptions {
    std::string Auth = {};  // "user:password" or empty
    std::string CertFile = {}, KeyFile = {};  // STARTTLS when set
    bool ImplicitTls = false;       // with the certificate: TLS from the first byte
    double Delay = 0;  // seconds the server waits before accepting a message
    std::vector<std::string> Refuse = {};  // addresses answered 550 at RCPT TO
  };
  explicit TSmtpTestServer(const TOptions& options);
  TSmtpTestServer() : TSmtpTestServer(TOptions{}) {}
  int Port() const { return FServer->Port(); }
  // The messages received so far, in order of arrival (the JSON summaries).
  std::vector<nlohmann::json> Messages() const;
  std::string RawMessage(size_t index) const;  // 0-based
  std::vector<std::string> Events() const;

 private:
  TTempDir FDir;
  std::unique_ptr<TChildServer> FServer;
};

class TFtpTestServer {
 public:
  // logins: "user:password" pairs that may log in.
  // refuseEmptyCwd: a CWD without a folder is answered 550.
  // hangUp: the server closes the connection after the first upload.
  // certificate: the server requires AUTH TLS with it on the control channel.
  explicit TFtpTestServer(const std::vector<std::string>& logins, bool refuseEmptyCwd = false, bool hangUp = false,
                          const struct TTestCertificate* certificate = nullptr);
  int Port() const { return FServer->Port(); }
  const std::filesystem::path& Home() const { return FHome; }
  std::vector<std::string> Commands() const;

 private:
  TTempDir FDir;
  std::filesystem::path FHome;
  std::unique_ptr<TChildServer> FServer;
};

class TTinyProxy {
 public:
  // basicAuth "user:password" or empty.
  explicit TTinyProxy(const std::string& basicAuth = "");
  ~TTinyProxy();
  int Port() const { return FPort; }
  std::string Log() const;

 private:
  TTempDir FDir;
  pid_t FPid = -1;
  int FPort = 0;
};

// A private CA and a server certificate for 127.0.0.1 and localhost.
struct TTestCertificate {
  TTestCertificate();
  TTempDir Dir;
  std::string CaFile, CertFile, KeyFile;
};

// The files in a folder whose names start with "plenvar".
std::vector<std::string> PlenvarFilesIn(const std::filesystem::path& dir);

// Points TMPDIR to a fresh folder for the scope.
class TScopedTmpDir {
 public:
  TScopedTmpDir();
  ~TScopedTmpDir();
  const std::filesystem::path& Path() const { return FDir.Path(); }

 private:
  TTempDir FDir;
  std::string FOld;
  bool FHadOld = false;
};
