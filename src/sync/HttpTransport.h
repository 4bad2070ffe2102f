#pragma once
// HTTP for the sync on libcurl: one connection kept open across requests,
// TLS verified (an optional CA file), Basic and Digest authentication.
//
// Credentials go only to the host of the link: redirects are followed by
// libcurl, which does not send them on to another host, and never from https
// down to http. A password is refused over plain http unless the host is a
// loopback address or the link allows it.
#include <memory>
#include <string>
#include <vector>

#include "Errors.h"

class EHttpError : public EPlenvarError {
 public:
  using EPlenvarError::EPlenvarError;
};

// No answer came because the server or the network could not be reached
// (refused, unresolved, timed out, cut off): the work waits for the next sync.
class EUnreachable : public EHttpError {
 public:
  using EHttpError::EHttpError;
};

struct THttpRequest {
  std::string Method = "GET";
  std::string Url;
  std::vector<std::string> Headers;  // "Depth: 1"
  std::string Body;
};

struct THttpResponse {
  int Status = 0;
  std::string Body;
  std::string ETag;
  std::string Location;
};

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;
  // Raises EHttpError when no answer came (connection refused or cut, TLS).
  virtual THttpResponse Send(const THttpRequest& request) = 0;
  virtual int RequestCount() const = 0;
};

struct THttpOptions {
  std::string User;
  std::string Password;
  std::string CaFile;
  bool AllowPlainHttp = false;  // a password over http to another host than loopback
  long TimeoutSeconds = 120;
};

namespace Http {
// True for URLs to an address in 127.0.0.0/8, to ::1 or to localhost.
bool IsLoopback(const std::string& url);
bool IsHttps(const std::string& url);
// Raises EHttpError when a password would go over plain http.
void CheckSecure(const std::string& url, const THttpOptions& options);
// The URL a (possibly relative) href names, against `base`.
std::string Resolve(const std::string& base, const std::string& href);
// The path of a URL ("/alice/tasks/"), for comparing hrefs.
std::string PathOf(const std::string& url);
}  // namespace Http

std::unique_ptr<IHttpTransport> MakeCurlTransport(const THttpOptions& options);
