/*
 * Sends HTTP requests through one reused libcurl handle and holds the URL helpers around it. Send
 * checks that the password may travel to the address, sets the options anew and lets two callbacks
 * fill the response. Network trouble becomes EUnreachable and other libcurl failures EHttpError,
 * while an HTTP error status is returned for the caller to judge. The handle, the request count
 * and the learned authentication scheme live on between calls without a lock, so a transport
 * serves one thread at a time.
 */
#include "HttpTransport.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "Translate.h"

namespace {
std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Cuts away user info, port and path, and the brackets of an IPv6 address: an authority of
// u@[::1]:8443 gives ::1. Without a scheme the result is empty, which IsLoopback does not accept.
std::string HostOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return std::string();
  size_t start = scheme + 3;
  size_t stop = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  if (!authority.empty() && authority[0] == '[') return Lower(authority.substr(1, authority.find(']') - 1));
  return Lower(authority.substr(0, authority.find(':')));
}

// libcurl calls this for each chunk as it arrives; returning anything but the full byte count
// would abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

struct THeaderTarget {
  THttpResponse* Response;
};

// Gets one header line per call, not null-terminated, hence the explicit length. The room reserved
// from Content-Length is capped at 2^28 bytes (256 MiB), so a wrong number cannot claim more up
// front; a longer body still grows as it arrives.
size_t Header(char* data, size_t size, size_t count, void* target) {
  const std::string line(data, size * count);
  auto* response = static_cast<THeaderTarget*>(target)->Response;
  const size_t colon = line.find(':');
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response (after a redirect or a 401): its headers start afresh.
    response->ETag.clear();
    response->Location.clear();
  } else if (colon != std::string::npos) {
    const std::string name = Lower(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    const size_t first = value.find_first_not_of(" \t");
    const size_t last = value.find_last_not_of(" \t\r\n");
    // For a blank value `first` is npos, and substr would throw on it.
    value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    // The quotes around an etag are kept, since If-Match has to send it back unchanged.
    if (name == "etag") response->ETag = value;
    // A large answer's text is made room for once, not grown step by step.
    else if (name == "content-length" && response->Body.empty())
      response->Body.reserve(std::min<size_t>(std::strtoull(value.c_str(), nullptr, 10), size_t{1} << 28));
    else if (name == "location") response->Location = value;
  }
  return size * count;
}

class TCurlTransport : public IHttpTransport {
 public:
  explicit TCurlTransport(const THttpOptions& options) : FOptions(options) {
    // libcurl's global setup belongs before the first handle and is shared by the process;
    // call_once covers transports made on several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    FEasy = curl_easy_init();
    if (!FEasy) throw EHttpError("cannot start libcurl");
  }
  ~TCurlTransport() override { curl_easy_cleanup(FEasy); }

  THttpResponse Send(const THttpRequest& request) override {
    Http::CheckSecure(request.Url, FOptions);
    // Counts calls of Send, failed ones included. Redirects and a repeated request for
    // authentication happen inside libcurl and do not add to it.
    ++FCount;
    THttpResponse response;
    THeaderTarget headerTarget{&response};
    // Clears what the last request set, such as its body, but keeps open connections for reuse.
    curl_easy_reset(FEasy);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(FEasy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(FEasy, CURLOPT_URL, request.Url.c_str());
    // Replaces just the method word; whether a body is sent depends on CURLOPT_POSTFIELDS below.
    curl_easy_setopt(FEasy, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    // Keeps libcurl from using signals for its timeouts, which do not go well with threads.
    curl_easy_setopt(FEasy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(FEasy, CURLOPT_TIMEOUT, FOptions.TimeoutSeconds);
    curl_easy_setopt(FEasy, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(FEasy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(FEasy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(FEasy, CURLOPT_MAXREDIRS, 5L);
    // libcurl keeps the credentials to the first host (CURLOPT_UNRESTRICTED_AUTH
    // stays off); a link over https never goes down to http.
    curl_easy_setopt(FEasy, CURLOPT_REDIR_PROTOCOLS_STR, Http::IsHttps(request.Url) ? "https" : "http,https");
    // Without this, a 301, 302 or 303 would make libcurl drop the body on the way to the new
    // address.
    curl_easy_setopt(FEasy, CURLOPT_POSTREDIR, CURL_REDIR_POST_ALL);
    if (!FOptions.CaFile.empty()) curl_easy_setopt(FEasy, CURLOPT_CAINFO, FOptions.CaFile.c_str());
    if (!FOptions.User.empty() || !FOptions.Password.empty()) {
      curl_easy_setopt(FEasy, CURLOPT_HTTPAUTH, FAuth);
      curl_easy_setopt(FEasy, CURLOPT_USERNAME, FOptions.User.c_str());
      curl_easy_setopt(FEasy, CURLOPT_PASSWORD, FOptions.Password.c_str());
    }
    curl_slist* headers = nullptr;
    for (const std::string& h : request.Headers) headers = curl_slist_append(headers, h.c_str());
    // An empty Expect header stops libcurl from announcing a larger body with 100-continue and
    // waiting for the reply.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(FEasy, CURLOPT_HTTPHEADER, headers);
    // A PUT of empty text still has to go out as a request with a body of length 0. libcurl does
    // not copy the data, so `request` must stay unchanged until the transfer ends.
    if (!request.Body.empty() || request.Method == "PUT") {
      curl_easy_setopt(FEasy, CURLOPT_POSTFIELDS, request.Body.data());
      curl_easy_setopt(FEasy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    }
    curl_easy_setopt(FEasy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(FEasy, CURLOPT_WRITEDATA, &response.Body);
    curl_easy_setopt(FEasy, CURLOPT_HEADERFUNCTION, Header);
    curl_easy_setopt(FEasy, CURLOPT_HEADERDATA, &headerTarget);
    const CURLcode code = curl_easy_perform(FEasy);
    // The list has to live through the transfer, and is freed before the error branch so that no
    // throw leaks it.
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
      const std::string what = request.Method + " " + request.Url + " failed: " + (error[0] ? error : curl_easy_strerror(code));
      // The first group means that no connection came about or that it broke off, which may pass;
      // the others call for a change of settings or address.
      switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
          throw EUnreachable(what);
        case CURLE_PEER_FAILED_VERIFICATION:
          throw EHttpError(PlTrArgs(PlTr("Sync", "%1 %2: the server's certificate is not trusted (%3); for a server "
                                                 "with a certificate of its own, give its CA file"),
                                    {request.Method, request.Url, error[0] ? error : curl_easy_strerror(code)}));
        case CURLE_UNSUPPORTED_PROTOCOL:
          // CheckSecure has already let the request's own scheme through, so for https this code
          // points to a redirect.
          if (Http::IsHttps(request.Url))
            throw EHttpError(PlTrArgs(PlTr("Sync", "%1 %2: the server sends the request on to a plain http "
                                                   "address; a link over https does not follow it"),
                                      {request.Method, request.Url}));
          throw EHttpError(what);
        default:
          throw EHttpError(what);
      }
    }
    long status = 0;
    curl_easy_getinfo(FEasy, CURLINFO_RESPONSE_CODE, &status);
    // Once the server has named its scheme, later requests use it at once
    // instead of asking first (one request each, not two).
    long used = 0;
    curl_easy_getinfo(FEasy, CURLINFO_HTTPAUTH_AVAIL, &used);
    // Digest is preferred when both are offered. A final 401 teaches nothing, and a server that
    // asked for no authentication leaves FAuth as it was.
    if (status != 401 && (used & CURLAUTH_DIGEST)) FAuth = CURLAUTH_DIGEST;
    else if (status != 401 && (used & CURLAUTH_BASIC)) FAuth = CURLAUTH_BASIC;
    response.Status = static_cast<int>(status);
    return response;
  }

  int RequestCount() const override { return FCount; }

 private:
  THttpOptions FOptions;
  CURL* FEasy = nullptr;
  int FCount = 0;
  unsigned long FAuth = CURLAUTH_BASIC | CURLAUTH_DIGEST;
};
}  // namespace

namespace Http {
// Upper case counts too, and a URL shorter than the prefix merely compares unequal.
bool IsHttps(const std::string& url) { return Lower(url.substr(0, 8)) == "https://"; }

bool IsLoopback(const std::string& url) {
  // Addresses, not names that begin like one ("127.0.0.1.example.org").
  const std::string host = HostOf(url);
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Plain http is refused only if a password is set, the options do not permit it and the host is
// not this machine. An address without a scheme already fails the first test. Redirect targets do
// not pass through here; Send limits their protocols instead.
void CheckSecure(const std::string& url, const THttpOptions& options) {
  const std::string scheme = Lower(url.substr(0, url.find("://") == std::string::npos ? 0 : url.find("://")));
  if (scheme != "http" && scheme != "https") throw EHttpError("the address " + url + " is neither http nor https");
  if (scheme == "http" && !options.Password.empty() && !options.AllowPlainHttp && !IsLoopback(url))
    throw EHttpError("refusing to send the password over plain http to " + HostOf(url) +
                     "; use https, or allow it for this link (--allow-plain-http)");
}

// A full URL is returned as it is, a path starting with a slash is put behind the base's origin,
// and anything else lands in the base's directory. For a base path of /cal/tasks/, /x/a.ics stays
// /x/a.ics and a.ics becomes /cal/tasks/a.ics. Dot segments are not folded.
std::string Resolve(const std::string& base, const std::string& href) {
  if (href.find("://") != std::string::npos) return href;
  const size_t scheme = base.find("://");
  const size_t pathStart = scheme == std::string::npos ? 0 : base.find('/', scheme + 3);
  const std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
  if (!href.empty() && href[0] == '/') return origin + href;
  std::string dir = pathStart == std::string::npos ? "/" : base.substr(pathStart);
  dir = dir.substr(0, dir.rfind('/') + 1);
  return origin + dir + href;
}

// A bare path comes back unchanged and a URL without one gives a single slash, so hrefs and URLs
// can be compared once both went through here.
std::string PathOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const size_t start = url.find('/', scheme + 3);
  return start == std::string::npos ? "/" : url.substr(start);
}
}  // namespace Http

std::unique_ptr<IHttpTransport> MakeCurlTransport(const THttpOptions& options) {
  return std::make_unique<TCurlTransport>(options);
}
