#include "SmtpClient.h"

#include <cctype>
#include <cstring>

#include "CurlSession.h"
#include "MailHeaders.h"
#include "Translate.h"

namespace NetHost {
// The caller puts its default into port beforehand, and it is changed only when the text names
// one. "mail.example.org:587" gives the name and 587, "[::1]:2525" gives "::1" and 2525. The
// result may be 0 or negative, since atoi does not check the range.
void Split(const std::string& text, std::string& host, int& port) {
  std::string t = text;
  while (!t.empty() && std::isspace(uint8_t(t.back()))) t.pop_back();
  while (!t.empty() && std::isspace(uint8_t(t.front()))) t.erase(t.begin());
  host = t;
  if (!t.empty() && t[0] == '[') {
    size_t close = t.find(']');
    if (close != std::string::npos) {
      host = t.substr(1, close - 1);
      if (close + 1 < t.size() && t[close + 1] == ':') port = std::atoi(t.c_str() + close + 2);
    }
    return;
  }
  size_t colon = t.find(':');
  // Exactly one colon separates a port. Two or more mean a bare IPv6 address such as "::1", which
  // is kept whole.
  if (colon != std::string::npos && t.find(':', colon + 1) == std::string::npos) {
    host = t.substr(0, colon);
    port = std::atoi(t.c_str() + colon + 1);
  }
}

std::string ForUrl(const std::string& host) {
  if (host.empty()) throw ETransferError(PlTr("Distribution", "No host name is set."));
  for (char c : host) {
    if (!(std::isalnum(uint8_t(c)) || c == '.' || c == '-' || c == '_' || c == ':')) {
      throw ETransferError(PlTrArgs(PlTr("Distribution", "Invalid host name: %1"), {MailHeader::OneLine(host)}));
    }
  }
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host.rfind("127.", 0) == 0 || host == "::1" ||
         (host.size() > 10 && host.compare(host.size() - 10, 10, ".localhost") == 0);
}
}  // namespace NetHost

namespace {
size_t ReadFromString(char* buffer, size_t size, size_t count, void* userdata) {
  // The pair holds the text and the number of bytes already handed over. Once nothing is left the
  // function returns 0, which tells libcurl that the upload is complete.
  auto* src = static_cast<std::pair<const std::string*, size_t>*>(userdata);
  const size_t left = src->first->size() - src->second;
  const size_t n = std::min(left, size * count);
  std::memcpy(buffer, src->first->data() + src->second, n);
  src->second += n;
  return n;
}
}  // namespace

TSmtpClient::TSmtpClient(TSmtpOptions options, std::function<void(const std::string&)> status,
                         std::function<void()> idle)
    : FOptions(std::move(options)), FStatus(std::move(status)), FSession(std::make_unique<TCurlSession>()) {
  FSession->SetIdle(std::move(idle));
  FSession->SetOnConnected([this] {
    if (FStatus) FStatus(PlTr("Distribution", "Connected."));
  });
}

TSmtpClient::~TSmtpClient() = default;

bool TSmtpClient::IsConnected() const { return FSession->IsConnected(); }

std::string TSmtpClient::Url(const TSmtpOptions& options) {
  std::string host;
  int port = options.Port > 0 ? options.Port : 25;
  NetHost::Split(options.Host, host, port);
  return std::string(port == 465 || options.ImplicitTls ? "smtps://" : "smtp://") + NetHost::ForUrl(host) + ":" + std::to_string(port);
}

bool TSmtpClient::RequiresTls(const TSmtpOptions& options) {
  std::string host;
  int port = options.Port;
  NetHost::Split(options.Host, host, port);
  return options.Auth == TSmtpAuth::UserPassword && !options.AllowPlainPassword && !NetHost::IsLoopback(host);
}

void TSmtpClient::Send(const std::string& envelopeFrom, const std::vector<std::string>& recipients,
                       const std::string& message) {
  CURL* h = FSession->Easy();
  const std::string url = Url(FOptions);
  if (!FSession->IsConnected() && FStatus) FStatus(PlTrArgs(PlTr("Distribution", "Connecting to %1."), {MailHeader::OneLine(FOptions.Host)}));
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(h, CURLOPT_PROXY, "");  // the settings know no proxy for mail
  // STARTTLS whenever the server offers it; required when a password would
  // otherwise cross the network in the clear.
  curl_easy_setopt(h, CURLOPT_USE_SSL, long(RequiresTls(FOptions) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!FOptions.CaFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, FOptions.CaFile.c_str());
  if (FOptions.Auth == TSmtpAuth::UserPassword) {
    curl_easy_setopt(h, CURLOPT_USERNAME, FOptions.User.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, FOptions.Password.c_str());
  }
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(FOptions.ConnectTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(FOptions.ResponseTimeoutSeconds));

  const std::string from = "<" + MailHeader::AddressOf(envelopeFrom) + ">";
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
  if (recipients.empty()) throw ERecipientRefused(PlTr("Distribution", "There is no e-mail address to send to."));
  for (const std::string& r : recipients)
    if (!MailHeader::IsAddress(MailHeader::AddressOf(r)))
      throw ERecipientRefused(PlTr("Distribution", "The address is not a valid e-mail address."));
  curl_slist* rcpt = nullptr;
  for (const std::string& r : recipients) rcpt = curl_slist_append(rcpt, ("<" + MailHeader::AddressOf(r) + ">").c_str());
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);

  std::pair<const std::string*, size_t> source{&message, 0};
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadFromString);
  curl_easy_setopt(h, CURLOPT_READDATA, &source);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
  try {
    FSession->Perform();
  } catch (const ETransferError& e) {
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_slist_free_all(rcpt);
    const std::string& reply = FSession->LastReply();
    if (FSession->LastCommand() == "RCPT" && !reply.empty() && reply[0] == '5') throw ERecipientRefused(e.what());
    throw;
  } catch (...) {
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_slist_free_all(rcpt);
    throw;
  }
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
  curl_slist_free_all(rcpt);
}

void TSmtpClient::Disconnect() {
  if (FSession->IsConnected() && FStatus) FStatus(PlTr("Distribution", "Disconnecting."));
  FSession->Close();
  if (FStatus) FStatus(PlTr("Distribution", "Disconnected."));
}
