#pragma once
// Reads a WebDAV multistatus answer (RFC 4918, with the CalDAV and sync
// extensions) with libxml2. Only what the sync asks for is kept; anything
// else in the document is ignored. The reader never loads external entities
// or DTDs and raises EDavError on a document that is not well formed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"

class EDavError : public EPlenvarError {
 public:
  using EPlenvarError::EPlenvarError;
};

struct TDavProp {
  std::string Namespace;
  std::string Name;                 // local name: "getetag", "calendar-data" ...
  std::string Text;                 // the text inside, trimmed for all but calendar-data
  std::vector<std::string> Hrefs;   // DAV:href children (principal, home)
  std::vector<std::string> Children;  // local names of child elements (resourcetype)
  std::vector<std::string> Components;  // comp name="..." (supported-calendar-component-set)
};

struct TDavResponse {
  std::string Href;
  int Status = 0;  // the response's own status (404 for a removed member), 0 when absent
  // Properties found (status 2xx); others are dropped.
  std::vector<TDavProp> Props;
  const TDavProp* Find(const std::string& name) const;
  TDavProp* Find(const std::string& name);
};

struct TMultistatus {
  std::vector<TDavResponse> Responses;
  std::string SyncToken;
  bool Truncated = false;  // a 507 response for the request URI
};

namespace Multistatus {
// Raises EDavError when the text is no multistatus document.
TMultistatus Read(std::string_view xml);
// The same, handing each response to `each` as it is read (it may take the
// response's texts) instead of keeping it in Responses.
TMultistatus Read(std::string_view xml, const std::function<void(TDavResponse&)>& each);
// True when an error body names the precondition (DAV:valid-sync-token ...).
bool ErrorNames(std::string_view xml, const std::string& condition);
// "HTTP/1.1 404 Not Found" -> 404; 0 when unreadable.
int StatusCode(const std::string& line);
}  // namespace Multistatus
