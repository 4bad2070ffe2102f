/*
 * Builds WebDAV and CalDAV requests as XML text, sends them through the transport and turns
 * multistatus answers into collections or maps keyed by href. The static calls need no chosen
 * collection and find or make one; the member calls work against FUrl, which ends in a slash from
 * construction on. Outcomes a caller may want to act on, such as a failed precondition or a
 * refused token, come back as a status or an exception type of their own, and other bad statuses
 * end in Refused. Etags from the listings can be handed to Put and Delete as the precondition of a
 * change.
 */
#include "CalDavClient.h"

#include <cctype>
#include <cstdio>

namespace {
const char* const XmlHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Each character is mapped on its own, so the ampersand of a replacement is not escaped a second
// time. Apostrophes stay as they are: the callers put the text between tags, not into attributes.
std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

// Does not return, which lets callers go on to the answer's body right after the status check.
[[noreturn]] void Refused(const std::string& what, const THttpResponse& response) {
  throw EDavError(what + " was refused by the server (HTTP " + std::to_string(response.Status) + ")");
}

bool Is2xx(int status) { return status >= 200 && status <= 299; }

// `props` goes in as raw XML and may use just the prefixes d: and c: declared here. A 200 is
// refused as well as an error, since a plain page is no multistatus answer; 401 is split off so
// that bad credentials can be told from other failures.
TMultistatus Propfind(IHttpTransport& http, const std::string& url, const char* depth, const std::string& props) {
  THttpRequest request;
  request.Method = "PROPFIND";
  request.Url = url;
  request.Headers = {std::string("Depth: ") + depth, "Content-Type: application/xml; charset=utf-8"};
  request.Body = std::string(XmlHead) +
                 "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>" + props +
                 "</d:prop></d:propfind>";
  const THttpResponse response = http.Send(request);
  if (response.Status == 401) throw EAuthRefused("the server refused the user name or password (HTTP 401)");
  if (response.Status != 207) Refused("PROPFIND " + url, response);
  return Multistatus::Read(response.Body);
}

std::string Slash(std::string url) {
  if (url.empty() || url.back() != '/') url += '/';
  return url;
}

bool IsTodoCollection(const TDavResponse& r) {
  const TDavProp* type = r.Find("resourcetype");
  bool calendar = false;
  // An answer without a resourcetype loops over an empty list and so ends as no calendar.
  for (const std::string& child : type ? type->Children : std::vector<std::string>())
    if (child == "calendar") calendar = true;
  if (!calendar) return false;
  const TDavProp* set = r.Find("supported-calendar-component-set");
  if (!set) return true;  // no restriction: every kind of component
  for (const std::string& comp : set->Components)
    if (comp == "VTODO") return true;
  return false;
}
}  // namespace

// The transport is held by reference and has to outlive the client.
TCalDavClient::TCalDavClient(IHttpTransport& http, std::string collectionUrl)
    : FHttp(http), FUrl(Slash(std::move(collectionUrl))) {}

// Asks the URL about itself first and walks on only when it is no to-do collection. That first
// request also asks for the calendar home, which saves the detour over the principal when the
// server names it at once. An empty result is not an error.
std::vector<TCollectionInfo> TCalDavClient::Discover(IHttpTransport& http, const std::string& url) {
  const char* const collectionProps =
      "<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/>";
  std::vector<TCollectionInfo> found;
  // A collection's own URL.
  TMultistatus self = Propfind(http, url, "0",
                               std::string(collectionProps) + "<d:current-user-principal/><c:calendar-home-set/>");
  for (const TDavResponse& r : self.Responses) {
    if (IsTodoCollection(r)) {
      const TDavProp* name = r.Find("displayname");
      found.push_back({Http::Resolve(url, r.Href), name ? name->Text : std::string(), true});
      return found;
    }
  }
  // A server: principal -> calendar home -> its collections.
  std::string home;
  // Hrefs may be relative, so each is resolved against the URL that was asked: here `url`, further
  // down the principal. If several responses name a home, the last one counts.
  for (const TDavResponse& r : self.Responses)
    if (const TDavProp* h = r.Find("calendar-home-set"); h && !h->Hrefs.empty()) home = Http::Resolve(url, h->Hrefs[0]);
  if (home.empty()) {
    std::string principal;
    for (const TDavResponse& r : self.Responses)
      if (const TDavProp* p = r.Find("current-user-principal"); p && !p->Hrefs.empty())
        principal = Http::Resolve(url, p->Hrefs[0]);
    if (principal.empty()) throw EDavError("the server names no principal (current-user-principal) at " + url);
    TMultistatus p = Propfind(http, principal, "0", "<c:calendar-home-set/>");
    for (const TDavResponse& r : p.Responses)
      if (const TDavProp* h = r.Find("calendar-home-set"); h && !h->Hrefs.empty()) home = Http::Resolve(principal, h->Hrefs[0]);
    if (home.empty()) throw EDavError("the principal " + principal + " names no calendar home");
  }
  // Depth 1 covers the home and its direct members, so collections nested deeper are not found.
  // The filter drops those restricted to other components, such as VEVENT alone.
  TMultistatus listing = Propfind(http, home, "1", collectionProps);
  for (const TDavResponse& r : listing.Responses) {
    if (!IsTodoCollection(r)) continue;
    const TDavProp* name = r.Find("displayname");
    found.push_back({Http::Resolve(home, r.Href), name ? name->Text : std::string(), true});
  }
  return found;
}

// Walks the same path as Discover, but takes the first home named and falls back to `url` where
// Discover throws. A failed request still raises from Propfind.
std::string TCalDavClient::CalendarHome(IHttpTransport& http, const std::string& url) {
  TMultistatus self = Propfind(http, url, "0", "<d:current-user-principal/><c:calendar-home-set/>");
  for (const TDavResponse& r : self.Responses)
    if (const TDavProp* h = r.Find("calendar-home-set"); h && !h->Hrefs.empty()) return Http::Resolve(url, h->Hrefs[0]);
  for (const TDavResponse& r : self.Responses)
    if (const TDavProp* p = r.Find("current-user-principal"); p && !p->Hrefs.empty()) {
      const std::string principal = Http::Resolve(url, p->Hrefs[0]);
      TMultistatus ps = Propfind(http, principal, "0", "<c:calendar-home-set/>");
      for (const TDavResponse& pr : ps.Responses)
        if (const TDavProp* h = pr.Find("calendar-home-set"); h && !h->Hrefs.empty())
          return Http::Resolve(principal, h->Hrefs[0]);
    }
  return url;
}

// The component set is limited to VTODO, which makes IsTodoCollection accept the new collection
// when the server reports it back. Success means exactly 201; another 2xx status raises too.
void TCalDavClient::MakeCalendar(IHttpTransport& http, const std::string& url, const std::string& name) {
  THttpRequest request;
  request.Method = "MKCALENDAR";
  request.Url = Slash(url);
  request.Headers = {"Content-Type: application/xml; charset=utf-8"};
  request.Body = std::string(XmlHead) +
                 "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
                 "<d:displayname>" + EscapeXml(name) + "</d:displayname>"
                 "<c:supported-calendar-component-set><c:comp name=\"VTODO\"/></c:supported-calendar-component-set>"
                 "</d:prop></d:set></c:mkcalendar>";
  const THttpResponse response = http.Send(request);
  if (response.Status != 201) Refused("MKCALENDAR " + url, response);
}

// Handles 401 alone and hands back other statuses, since what a 403 or 501 means depends on the
// report that was sent.
THttpResponse TCalDavClient::Report(const std::string& body, const char* depth) {
  THttpRequest request;
  request.Method = "REPORT";
  request.Url = FUrl;
  request.Headers = {std::string("Depth: ") + depth, "Content-Type: application/xml; charset=utf-8"};
  request.Body = std::string(XmlHead) + body;
  THttpResponse response = FHttp.Send(request);
  if (response.Status == 401) throw EAuthRefused("the server refused the user name or password (HTTP 401)");
  return response;
}

// Compares paths with the closing slash added, so /cal/tasks, /cal/tasks/ and the full URL all
// match. The listings use it to skip the collection's own entry, which would otherwise pass for an
// object.
bool TCalDavClient::IsCollection(const std::string& href) const {
  return Http::PathOf(Slash(Http::Resolve(FUrl, href))) == Http::PathOf(FUrl);
}

// Gathers the pages of a truncated answer into one listing, each request starting from the token
// of the page before. The listing is returned only once the last page is in; a throw on the way
// discards it and leaves the caller's token as it was.
TChangeListing TCalDavClient::SyncCollection(const std::string& token) {
  TChangeListing listing;
  std::string from = token;
  // The bound stops a server that keeps truncating with a new token each time; a repeated token is
  // caught earlier, in the loop.
  for (int round = 0; round < 10000; ++round) {
    const THttpResponse response =
        Report("<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" + EscapeXml(from) +
                   "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>",
               "0");
    // Both branches raise the same type, so their order matters for the message alone: a 403
    // naming valid-sync-token concerns the token, another 403 counts as a missing report.
    if (response.Status == 403 && Multistatus::ErrorNames(response.Body, "valid-sync-token"))
      throw ESyncTokenRefused("the server refused the sync token");
    if (response.Status == 501 || response.Status == 400 || response.Status == 403 || response.Status == 405 ||
        response.Status == 415)
      throw ESyncTokenRefused("the server offers no sync-collection report");
    if (response.Status != 207) Refused("REPORT sync-collection", response);
    TMultistatus ms = Multistatus::Read(response.Body);
    for (const TDavResponse& r : ms.Responses) {
      if (IsCollection(r.Href)) continue;
      // Pages are applied in order: an href changed on page one and gone on page two must leave
      // Changed, or it would be fetched in vain.
      if (r.Status == 404) {
        listing.Changed.erase(r.Href);
        listing.Removed.push_back(r.Href);
        continue;
      }
      const TDavProp* etag = r.Find("getetag");
      if (!etag) continue;
      listing.Changed[r.Href] = etag->Text;
    }
    // Without a token neither the next page nor the next sync would have a place to start from.
    if (ms.SyncToken.empty()) throw EDavError("the server's sync-collection answer has no sync token");
    listing.Token = ms.SyncToken;
    if (!ms.Truncated) return listing;
    // A truncated answer goes on from the token it returned.
    if (ms.SyncToken == from) throw EDavError("the server truncated its listing without moving on");
    from = ms.SyncToken;
  }
  throw EDavError("the server's listing does not end");
}

// Needs no sync token, at the price of listing the whole collection. Deletions show only as hrefs
// missing from the map.
std::map<std::string, std::string> TCalDavClient::ListETags() {
  const THttpResponse response =
      Report("<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><d:getetag/>"
             "</d:prop><c:filter><c:comp-filter name=\"VCALENDAR\"><c:comp-filter name=\"VTODO\"/></c:comp-filter>"
             "</c:filter></c:calendar-query>",
             "1");
  if (response.Status != 207) Refused("REPORT calendar-query", response);
  std::map<std::string, std::string> etags;
  for (const TDavResponse& r : Multistatus::Read(response.Body).Responses) {
    if (IsCollection(r.Href)) continue;
    if (const TDavProp* etag = r.Find("getetag")) etags[r.Href] = etag->Text;
  }
  return etags;
}

// With the default batch, 250 hrefs go out as requests of 100, 100 and 50; an empty list sends
// none. `batch` must be above zero, or `start` would not advance. Objects the server answers
// without etag or data are left out, so the map can be smaller than `hrefs`.
std::map<std::string, TFetched> TCalDavClient::Fetch(const std::vector<std::string>& hrefs, size_t batch) {
  std::map<std::string, TFetched> fetched;
  for (size_t start = 0; start < hrefs.size(); start += batch) {
    std::string body =
        "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><d:getetag/>"
        "<c:calendar-data/></d:prop>";
    for (size_t i = start; i < hrefs.size() && i < start + batch; ++i)
      body += "<d:href>" + EscapeXml(hrefs[i]) + "</d:href>";
    body += "</c:calendar-multiget>";
    const THttpResponse response = Report(body, "1");
    if (response.Status != 207) Refused("REPORT calendar-multiget", response);
    // Bound without const so that the text can be moved out of the answer instead of copied.
    for (TDavResponse& r : Multistatus::Read(response.Body).Responses) {
      const TDavProp* etag = r.Find("getetag");
      TDavProp* data = r.Find("calendar-data");
      if (etag && data) fetched[r.Href] = {etag->Text, std::move(data->Text)};
    }
  }
  return fetched;
}

// Uses the same filter as ListETags, so both ask for the same set of objects. A response lacking
// etag or data is skipped.
std::map<std::string, TFetched> TCalDavClient::FetchAll() {
  THttpResponse response =
      Report("<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><d:getetag/>"
             "<c:calendar-data/></d:prop><c:filter><c:comp-filter name=\"VCALENDAR\"><c:comp-filter name=\"VTODO\"/>"
             "</c:comp-filter></c:filter></c:calendar-query>",
             "1");
  if (response.Status != 207) Refused("REPORT calendar-query", response);
  // Each object is taken as it is read: the answer is not held twice over.
  std::map<std::string, TFetched> fetched;
  Multistatus::Read(response.Body, [&](TDavResponse& r) {
    const TDavProp* etag = r.Find("getetag");
    TDavProp* data = r.Find("calendar-data");
    if (etag && data && !IsCollection(r.Href)) fetched[r.Href] = {etag->Text, std::move(data->Text)};
  });
  return fetched;
}

// A missing object is an ordinary outcome and gives nullopt for 404 and 410. The etag is taken
// from the response header, not from XML as in the listings.
std::optional<TFetched> TCalDavClient::Get(const std::string& href) {
  THttpRequest request;
  request.Url = UrlOf(href);
  const THttpResponse response = FHttp.Send(request);
  if (response.Status == 404 || response.Status == 410) return std::nullopt;
  if (response.Status != 200) Refused("GET " + href, response);
  return TFetched{response.ETag, response.Body};
}

// A 412 is returned, not raised: the object already exists (create) or no longer has `etag`
// (update), and the server has stored nothing. Callers must therefore look at the status.
// `newETag` is overwritten in each case, before the status is checked.
int TCalDavClient::Put(const std::string& href, const std::string& text, const std::string& etag, std::string& newETag) {
  THttpRequest request;
  request.Method = "PUT";
  request.Url = UrlOf(href);
  request.Headers = {"Content-Type: text/calendar; charset=utf-8",
                     etag.empty() ? std::string("If-None-Match: *") : "If-Match: " + etag};
  request.Body = text;
  const THttpResponse response = FHttp.Send(request);
  newETag = response.ETag;
  if (!Is2xx(response.Status) && response.Status != 412) Refused("PUT " + href, response);
  return response.Status;
}

// 404 is returned like a success, as the object is gone either way; 412 means it no longer matches
// `etag`. An empty etag sends no precondition and deletes whatever version is there.
int TCalDavClient::Delete(const std::string& href, const std::string& etag) {
  THttpRequest request;
  request.Method = "DELETE";
  request.Url = UrlOf(href);
  if (!etag.empty()) request.Headers = {"If-Match: " + etag};
  const THttpResponse response = FHttp.Send(request);
  if (!Is2xx(response.Status) && response.Status != 412 && response.Status != 404) Refused("DELETE " + href, response);
  return response.Status;
}

// Bytes other than letters, digits, '-', '_' and '.' are percent-encoded, so a UID cannot open a
// new path segment or a query: a/b@c becomes a%2Fb%40c.ics behind the collection's path.
std::string TCalDavClient::NewHref(const std::string& uid) const {
  std::string name;
  // Unsigned, because std::isalnum is undefined for negative values and %02X would print more than
  // two digits for them. A UTF-8 character is encoded byte by byte, ü as %C3%BC.
  for (unsigned char ch : uid) {
    if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.') name += static_cast<char>(ch);
    else {
      // Room for the percent sign, two digits and the closing null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", ch);
      name += hex;
    }
  }
  return Http::PathOf(FUrl) + name + ".ics";
}
