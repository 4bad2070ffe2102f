#include "FtpClient.h"

#include <cstdio>

#include "CurlSession.h"
#include "MailHeaders.h"
#include "RemoteNames.h"
#include "SmtpClient.h"
#include "Translate.h"

namespace {
// User text that goes into an FTP command stays on one line.
std::string Clean(const std::string& s) { return MailHeader::OneLine(s); }

// Port 21 is left out: "ftp.example.org" with 2121 gives "ftp.example.org:2121", with 21 just the
// name.
std::string SiteOf(const std::string& host, int port) {
  return port == 21 ? host : host + ":" + std::to_string(port);
}

std::string Escape(CURL* h, const std::string& text) {
  char* e = curl_easy_escape(h, text.c_str(), static_cast<int>(text.size()));
  // libcurl returns null when it cannot escape the text, and the result is then empty. The buffer
  // belongs to libcurl, hence curl_free, which accepts null.
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

// The folder as the path of an FTP URL, ending with "/" (empty for no
// folder): one CWD with the whole folder; a leading "/" (an absolute folder)
// is written as %2F.
std::string FolderPath(CURL* h, std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return "";
  std::string out;
  size_t start = 0;
  if (folder[0] == '/') {
    out = "%2F";
    start = 1;
  }
  // Each name is escaped by itself so that the slashes between names stay separators: "/web/to
  // do/" has lost its last slash by now, starts with "%2F" and ends as "%2Fweb/to%20do/". A lone
  // "/" gives "%2F/".
  while (start <= folder.size()) {
    size_t slash = folder.find('/', start);
    if (slash == std::string::npos) slash = folder.size();
    out += Escape(h, folder.substr(start, slash - start));
    if (slash < folder.size()) out += '/';
    start = slash + 1;
  }
  return out + "/";
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* userdata) {
  // fread counts items while libcurl expects bytes; 0 at the end of the file ends the upload.
  return std::fread(buffer, size, count, static_cast<FILE*>(userdata)) * size;
}
}  // namespace

TFtpLoginPlan TFtpClient::LoginPlan(const TFtpOptions& options) {
  TFtpLoginPlan plan;
  std::string host;
  int port = 21;
  NetHost::Split(options.Host, host, port);
  // Split keeps the preset 21 when the host text names no port, but a colon without digits after
  // it gives 0, which becomes 21 again here.
  if (port <= 0) port = 21;
  const std::string user = Clean(options.User);
  const std::string pass = Clean(options.Password);
  plan.Host = host;
  plan.Port = port;
  plan.User = user;
  plan.Password = pass;
  const TFtpProxyOptions& p = options.Proxy;
  if (!p.Using || p.Kind == TFtpProxyKind::None) return plan;

  const std::string site = SiteOf(host, port);
  const std::string puser = Clean(p.User);
  const std::string ppass = Clean(p.Password);
  std::string phost;
  // The separate port setting is only the default; a port written in the proxy's host text
  // replaces it.
  int pport = p.Port;
  NetHost::Split(p.Host, phost, pport);
  if (p.Kind == TFtpProxyKind::HttpProxy) {
    if (pport <= 0) pport = 3128;
    // ForUrl throws for an empty or malformed host, so the constructor can fail here. plan.Host
    // stays the FTP server, because the tunnel only leads to it.
    plan.HttpProxy = "http://" + NetHost::ForUrl(phost) + ":" + std::to_string(pport);
    plan.HttpProxyUser = puser;
    plan.HttpProxyPassword = ppass;
    return plan;
  }
  if (pport <= 0) pport = 21;
  // From here on libcurl connects to the proxy, and the real server appears only inside user names
  // or commands.
  plan.Host = phost;
  plan.Port = pport;
  switch (p.Kind) {
    case TFtpProxyKind::UserSite:
      if (!puser.empty()) {
        plan.User = puser;
        plan.Password = ppass;
        plan.Commands = {"USER " + user + "@" + site, "PASS " + pass};
      } else {
        plan.User = user + "@" + site;
      }
      break;
    case TFtpProxyKind::Site:
    case TFtpProxyKind::Open:
      // libcurl always logs in first: to the proxy, anonymously without a proxy user.
      plan.User = puser.empty() ? "anonymous" : puser;
      plan.Password = puser.empty() ? "plenvar@" : ppass;
      plan.Commands = {(p.Kind == TFtpProxyKind::Site ? "SITE " : "OPEN ") + site, "USER " + user, "PASS " + pass};
      break;
    case TFtpProxyKind::UserPass:
      plan.User = user + "@" + puser + "@" + site;
      plan.Password = pass + "@" + ppass;
      break;
    case TFtpProxyKind::Transparent:
      // Without a proxy user the site's own user and password go straight to the proxy's address.
      if (!puser.empty()) {
        plan.User = puser;
        plan.Password = ppass;
        plan.Commands = {"USER " + user, "PASS " + pass};
      }
      break;
    default:
      break;
  }
  return plan;
}

TFtpClient::TFtpClient(TFtpOptions options, std::function<void(const std::string&)> status,
                       std::function<void()> idle)
    : FOptions(std::move(options)),
      FPlan(LoginPlan(FOptions)),
      FStatus(std::move(status)),
      FSession(std::make_unique<TCurlSession>()) {
  FSession->SetIdle(std::move(idle));
  FSession->SetOnConnected([this] {
    if (FStatus) FStatus(PlTr("Distribution", "Connected."));
  });
}

// Defined here because unique_ptr needs the complete TCurlSession to delete it.
TFtpClient::~TFtpClient() = default;

void TFtpClient::Store(const std::string& localPath, const std::string& remoteName) {
  CURL* h = FSession->Easy();
  // The folder is part of the URL, so that libcurl changes to it once and
  // again after any reconnection; an empty Outdir still gets its change of
  // folder, as an explicit command after the log-in. The remote name never
  // holds a path of its own.
  const std::string outdir = Clean(FOptions.Outdir);
  const std::string name = RemoteNames::Safe(remoteName);
  const std::string url = "ftp://" + NetHost::ForUrl(FPlan.Host) + ":" + std::to_string(FPlan.Port) + "/" +
                          FolderPath(h, outdir) + Escape(h, name);

  FILE* file = std::fopen(localPath.c_str(), "rb");
  if (!file) throw ETransferError(PlTrArgs(PlTr("Distribution", "Cannot open %1"), {localPath}));
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);

  curl_slist* commands = nullptr;
  if (!FLoggedIn) {
    if (FStatus) FStatus(PlTrArgs(PlTr("Distribution", "Connecting to %1."), {Clean(FOptions.Host)}));
    for (const std::string& c : FPlan.Commands) commands = curl_slist_append(commands, c.c_str());
    if (outdir.empty()) commands = curl_slist_append(commands, "CWD");
  }
  if (FStatus) FStatus(PlTrArgs(PlTr("Distribution", "Storing %1."), {Clean(name)}));
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_USERNAME, FPlan.User.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, FPlan.Password.c_str());
  curl_easy_setopt(h, CURLOPT_QUOTE, commands);
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 1L);  // TYPE A
  curl_easy_setopt(h, CURLOPT_APPEND, 0L);
  curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!FOptions.CaFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, FOptions.CaFile.c_str());
  if (!FPlan.HttpProxy.empty()) {
    curl_easy_setopt(h, CURLOPT_PROXY, FPlan.HttpProxy.c_str());
    curl_easy_setopt(h, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (!FPlan.HttpProxyUser.empty()) {
      curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, FPlan.HttpProxyUser.c_str());
      curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, FPlan.HttpProxyPassword.c_str());
    }
  } else {
    curl_easy_setopt(h, CURLOPT_PROXY, "");  // no proxy from the environment either
  }
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(FOptions.ConnectTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(FOptions.ResponseTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadFromFile);
  curl_easy_setopt(h, CURLOPT_READDATA, file);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(size < 0 ? 0 : size));
  try {
    FSession->Perform();
  } catch (...) {
    curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    std::fclose(file);
    throw;
  }
  curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(commands);
  std::fclose(file);
  FLoggedIn = true;
}

std::string TFtpClient::LastCommand() const { return FSession->LastCommand(); }

void TFtpClient::Disconnect() {
  if (FSession->IsConnected() && FStatus) FStatus(PlTr("Distribution", "Disconnecting."));
  FSession->Close();
  FLoggedIn = false;
  if (FStatus) FStatus(PlTr("Distribution", "Disconnected."));
}
