#pragma once
// The CalDAV requests of the sync (RFC 4791, RFC 6578) over an IHttpTransport.
// Hrefs are kept as the server writes them (paths); URLs are made from them
// against the collection's URL.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "HttpTransport.h"
#include "Multistatus.h"

// The server refused the stored sync token (403 DAV:valid-sync-token), or has
// no sync-collection report at all.
class ESyncTokenRefused : public EDavError {
 public:
  using EDavError::EDavError;
};

// The server refused the user name or password (401).
class EAuthRefused : public EDavError {
 public:
  using EDavError::EDavError;
};

struct TCollectionInfo {
  std::string Url;
  std::string Name;
  bool HoldsTodos = false;
};

struct TChangeListing {
  std::map<std::string, std::string> Changed;  // href -> etag
  std::vector<std::string> Removed;
  std::string Token;
  bool Complete = true;  // false for a calendar-query listing (no token)
};

struct TFetched {
  std::string ETag;
  std::string Text;
};

class TCalDavClient {
 public:
  TCalDavClient(IHttpTransport& http, std::string collectionUrl);

  // Discovery from a server's or a collection's URL: the to-do collections.
  static std::vector<TCollectionInfo> Discover(IHttpTransport& http, const std::string& url);
  // The calendar home a server's URL leads to (current-user-principal ->
  // calendar-home-set), where new collections go; the URL itself when the
  // server names none.
  static std::string CalendarHome(IHttpTransport& http, const std::string& url);
  // Makes a to-do collection; raises EDavError when refused.
  static void MakeCalendar(IHttpTransport& http, const std::string& url, const std::string& name);

  // RFC 6578 with `token` ("" for everything); follows 507 truncation.
  TChangeListing SyncCollection(const std::string& token);
  // Every to-do's href and ETag (calendar-query).
  std::map<std::string, std::string> ListETags();
  // The objects of `hrefs`, fetched in batches (calendar-multiget).
  std::map<std::string, TFetched> Fetch(const std::vector<std::string>& hrefs, size_t batch = 100);
  // Every to-do with its data in one calendar-query, for fetching most of a
  // collection (a first sync) in one request instead of many multigets.
  std::map<std::string, TFetched> FetchAll();
  std::optional<TFetched> Get(const std::string& href);

  // PUT: `etag` empty creates (If-None-Match: *), else updates (If-Match).
  // Returns the status; `newETag` is the server's ETag when it sent one.
  int Put(const std::string& href, const std::string& text, const std::string& etag, std::string& newETag);
  int Delete(const std::string& href, const std::string& etag);

  const std::string& Url() const { return FUrl; }
  // The href of a new object named after its UID.
  std::string NewHref(const std::string& uid) const;

 private:
  THttpResponse Report(const std::string& body, const char* depth);
  std::string UrlOf(const std::string& href) const { return Http::Resolve(FUrl, href); }
  bool IsCollection(const std::string& href) const;

  IHttpTransport& FHttp;
  std::string FUrl;
};
