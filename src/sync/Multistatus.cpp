/*
 * Turns WebDAV XML answers into plain structs with libxml2. The streaming Read walks the elements
 * below the root, fills one response at a time through ReadPropstat and ReadProp, and hands it to
 * a callback; the other Read collects these into a list. ErrorNames parses its document into a
 * whole tree instead. Strings are copied out of the libxml2 nodes, so the results outlive the
 * parser.
 */
#include "Multistatus.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

namespace {
// Elements are matched by namespace URI, so the prefix a server picks, such as D: or d:, makes no
// difference.
const char* const DavNs = "DAV:";
const char* const CalDavNs = "urn:ietf:params:xml:ns:caldav";

struct TDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocFree>;

struct TReaderFree {
  void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
using TReader = std::unique_ptr<xmlTextReader, TReaderFree>;

// No network, no DTD, no entity substitution; errors are not printed.
const int ReadOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

// libxml2 takes the size as an int, so larger input is turned away before the cast. The result is
// null for that and for XML that is not well-formed.
TDoc Parse(std::string_view xml) {
  if (xml.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  return TDoc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "dav.xml", nullptr, ReadOptions));
}

// Accepts null and nodes of other types, so callers can pass a missing root or any child
// unchecked.
bool Is(const xmlNode* node, const char* ns, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
         std::strcmp(reinterpret_cast<const char*>(node->ns->href), ns) == 0 &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Joins the text of the node and all its descendants. libxml2 returns a new string here, which has
// to be released with xmlFree.
std::string Content(const xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::string out = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return out;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// XML turns every line end into LF; iCalendar text has CR LF.
std::string CrLf(const std::string& text) {
  // A CR written as a character reference survives parsing, so an LF that already has one gets no
  // second. The reserve leaves room for one added CR per 32 characters; more only costs a
  // reallocation.
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (char ch : text) {
    if (ch == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    out += ch;
  }
  return out;
}

TDavProp ReadProp(const xmlNode* node) {
  TDavProp prop;
  prop.Name = reinterpret_cast<const char*>(node->name);
  if (node->ns && node->ns->href) prop.Namespace = reinterpret_cast<const char*>(node->ns->href);
  const std::string text = Content(node);
  // Calendar text keeps its outer white space, since its last line end belongs to it; other values
  // lose the indentation around them.
  prop.Text = prop.Name == "calendar-data" ? CrLf(text) : Trim(text);
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    prop.Children.push_back(reinterpret_cast<const char*>(child->name));
    if (Is(child, DavNs, "href")) prop.Hrefs.push_back(Trim(Content(child)));
    if (Is(child, CalDavNs, "comp")) {
      // The component is named in an attribute: a comp element with name="VTODO" adds "VTODO".
      // xmlGetProp returns a copy to be freed, or null when the attribute is absent.
      xmlChar* name = xmlGetProp(child, reinterpret_cast<const xmlChar*>("name"));
      if (name) prop.Components.push_back(reinterpret_cast<const char*>(name));
      xmlFree(name);
    }
  }
  return prop;
}

// The status may stand after the prop element, so both are gathered before deciding. Properties
// reported with a status such as 404 are dropped, and a propstat without a status counts as 200.
void ReadPropstat(const xmlNode* node, TDavResponse& response) {
  int status = 200;
  const xmlNode* props = nullptr;
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (Is(child, DavNs, "status")) status = Multistatus::StatusCode(Trim(Content(child)));
    if (Is(child, DavNs, "prop")) props = child;
  }
  if (status < 200 || status > 299 || !props) return;
  for (const xmlNode* p = props->children; p; p = p->next)
    if (p->type == XML_ELEMENT_NODE) response.Props.push_back(ReadProp(p));
}
}  // namespace

// Compares the local name only and returns the first match. The pointer holds until Props changes.
const TDavProp* TDavResponse::Find(const std::string& name) const {
  for (const TDavProp& prop : Props)
    if (prop.Name == name) return &prop;
  return nullptr;
}

TDavProp* TDavResponse::Find(const std::string& name) {
  for (TDavProp& prop : Props)
    if (prop.Name == name) return &prop;
  return nullptr;
}

namespace Multistatus {
// "HTTP/1.1 404 Not Found" gives 404. A line without a space or without digits after it gives 0,
// which ReadPropstat treats as a failure.
int StatusCode(const std::string& line) {
  const size_t space = line.find(' ');
  if (space == std::string::npos) return 0;
  return std::atoi(line.c_str() + space + 1);
}

TMultistatus Read(std::string_view xml) {
  TMultistatus result;
  // The response may be moved from, because the streaming Read does not touch it after the
  // callback.
  TMultistatus rest = Read(xml, [&](TDavResponse& response) { result.Responses.push_back(std::move(response)); });
  result.SyncToken = std::move(rest.SyncToken);
  result.Truncated = rest.Truncated;
  return result;
}

// Responses are handed out while the document is still being read, so the callback may already
// have run for some of them when a later error raises EDavError.
TMultistatus Read(std::string_view xml, const std::function<void(TDavResponse&)>& each) {
  const char* const refused = "the server's answer is no WebDAV multistatus document";
  if (xml.size() > static_cast<size_t>(INT32_MAX)) throw EDavError(refused);
  // The document is read one response at a time (a calendar-query of a large
  // collection answers with megabytes): only the response being read is a
  // tree in memory, the ones read are let go.
  TReader reader(xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), "dav.xml", nullptr, ReadOptions));
  if (!reader) throw EDavError(refused);
  xmlTextReader* r = reader.get();
  TMultistatus result;
  bool root = false;
  // The reader returns 1 for a node, 0 at the end of the document and -1 on an error.
  int rc = xmlTextReaderRead(r);
  while (rc == 1) {
    if (xmlTextReaderNodeType(r) != XML_READER_TYPE_ELEMENT) {
      rc = xmlTextReaderRead(r);
      continue;
    }
    const int depth = xmlTextReaderDepth(r);
    if (depth == 0) {
      if (!Is(xmlTextReaderCurrentNode(r), DavNs, "multistatus")) throw EDavError(refused);
      root = true;
      rc = xmlTextReaderRead(r);
      continue;
    }
    if (depth != 1) {
      rc = xmlTextReaderRead(r);
      continue;
    }
    // The expanded subtree belongs to the reader and is valid only until it moves on, so
    // everything needed is copied before the step below.
    const xmlNode* node = xmlTextReaderExpand(r);
    if (!node) {
      rc = -1;
      break;
    }
    if (Is(node, DavNs, "sync-token")) {
      result.SyncToken = Trim(Content(node));
    } else if (Is(node, DavNs, "response")) {
      TDavResponse response;
      for (const xmlNode* child = node->children; child; child = child->next) {
        if (Is(child, DavNs, "href") && response.Href.empty()) response.Href = Trim(Content(child));
        else if (Is(child, DavNs, "status")) response.Status = StatusCode(Trim(Content(child)));
        else if (Is(child, DavNs, "propstat")) ReadPropstat(child, response);
      }
      // Status 507 on a response means the server cut its list short; it sets the flag and is not
      // passed on as an item.
      if (response.Status == 507 && !response.Href.empty()) result.Truncated = true;
      else if (!response.Href.empty()) each(response);
    }
    // Next steps over the subtree just handled, where Read would descend into it.
    rc = xmlTextReaderNext(r);
  }
  // A document that breaks off ends with -1, so an incomplete answer is not taken for a short but
  // complete one.
  if (rc != 0 || !root) throw EDavError(refused);
  return result;
}

// Looks at the direct children of a DAV: error root by local name. A body that is empty or not XML
// gives false, not an exception.
bool ErrorNames(std::string_view xml, const std::string& condition) {
  TDoc doc = Parse(xml);
  const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!Is(root, DavNs, "error")) return false;
  for (const xmlNode* child = root->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE && condition == reinterpret_cast<const char*>(child->name)) return true;
  return false;
}
}  // namespace Multistatus
