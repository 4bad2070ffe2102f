/*
 * Assembles a mail as one string: first the header fields, then either a single text part or a
 * multipart/mixed body with text and attachment. Build reads the attachment before it writes any
 * Content-Type, since that result decides between the two forms. The body is normalised to CR LF
 * first, and only then is its transfer encoding chosen.
 */
#include "MimeMessage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Clock.h"
#include "Guid.h"
#include "MailHeaders.h"

namespace MimeMessage {
namespace {
// True for text that 7bit cannot carry: non-ASCII bytes, NUL, or a line of more than 900
// characters, which stays clear of the 998 that RFC 5322 allows.
bool NeedsEncoding(const std::string& text) {
  size_t lineLen = 0;
  for (char c : text) {
    if (uint8_t(c) >= 0x80 || c == 0) return true;
    if (c == '\n') lineLen = 0;
    else if (++lineLen > 900) return true;
  }
  return false;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file puts only the stream into a failed state; the bytes are then empty and the
  // result is still true, so an empty attachment is sent.
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

std::string Boundary() {
  std::string g = Guid::NewText();
  // "=_" cannot occur in quoted-printable or base64 text, and the GUID's hex digits make the
  // boundary differ from message to message.
  std::string out = "=_plenvar_";
  for (char c : g) {
    if (std::isxdigit(uint8_t(c))) out += c;
  }
  return out;
}

// Adds the last header lines, the blank line and the body. In a plain message these lines complete
// the mail's own header; in a multipart one they are the part's header. The closing CR LF lets a
// boundary follow on a line of its own.
void TextPart(std::string& out, const TOutgoingMail& mail) {
  const std::string body = JoinLines(mail.Body);
  const bool encode = NeedsEncoding(body);
  out += std::string("Content-Type: ") + (mail.Html ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
  out += std::string("Content-Transfer-Encoding: ") + (encode ? "quoted-printable" : "7bit") + "\r\n\r\n";
  out += encode ? QuotedPrintable(body) : body;
  out += "\r\n";
}
}  // namespace

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    const std::string& l = lines[i];
    for (size_t k = 0; k < l.size(); ++k) {
      if (l[k] == '\r') {
        out += "\r\n";
        // CR LF inside a line counts as one break, so {"a\r\nb", "c"} gives three lines, not four.
        if (k + 1 < l.size() && l[k + 1] == '\n') ++k;
      } else if (l[k] == '\n') {
        out += "\r\n";
      } else {
        out += l[k];
      }
    }
  }
  return out;
}

std::string QuotedPrintable(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  size_t lineLen = 0;
  // Reserves columns for one unit before it is written. The limit of 75 leaves the 76th column for
  // the "=" of a soft break, and reserving 3 at once keeps an escape like "=C3" from being split.
  auto room = [&](size_t width) {
    if (lineLen + width > 75) {
      out += "=\r\n";  // soft line break
      lineLen = 0;
    }
    lineLen += width;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = uint8_t(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\r\n";
      lineLen = 0;
      ++i;
      continue;
    }
    // A space or tab before a line break is written as =20 or =09, because mail systems may strip
    // trailing blanks.
    const bool atLineEnd = i + 1 == text.size() || text[i + 1] == '\r';
    const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !atLineEnd);
    // A dot at the start of a line is encoded so that no relay mistakes it.
    if (literal && !(c == '.' && lineLen == 0)) {
      room(1);
      out += char(c);
    } else {
      room(3);
      out += '=';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Base64Lines(const std::string& bytes) {
  static const char* const k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t col = 0;
  // Missing bytes of the last group count as zero bits and show as "=". 57 bytes fill a line of 76
  // characters; a 58th starts a second line with four.
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned v = uint8_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= uint8_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= uint8_t(bytes[i + 2]);
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? k[v & 63] : '=';
    col += 4;
    if (col >= 76) {
      out += "\r\n";
      col = 0;
    }
  }
  // Ends a partly filled line only, so 57 bytes get no extra empty line and empty input gives
  // nothing.
  if (col) out += "\r\n";
  return out;
}

std::string Build(const TOutgoingMail& mail) {
  using namespace MailHeader;
  // HasDate governs both values, so a given moment is never combined with the system's offset.
  const TDateTime date = mail.HasDate ? mail.Date : Clock::Now();
  const long offset = mail.HasDate ? mail.UtcOffsetSeconds : LocalUtcOffset();
  std::string out;
  out += "Date: " + Date(date, offset) + "\r\n";
  const std::string from = Mailbox(mail.SenderName, mail.SenderEMail);
  out += "From: " + from + "\r\n";
  out += "Sender: " + from + "\r\n";
  out += "Reply-To: " + AddressOf(mail.SenderEMail) + "\r\n";
  std::string to;
  for (const std::string& r : Recipients(mail.Recipient)) to += (to.empty() ? "" : ", ") + r;
  // A message to blind copies only names no recipient (RFC 5322, 3.6.3).
  out += "To: " + (to.empty() ? std::string("undisclosed-recipients:;") : to) + "\r\n";
  out += "Subject: " + Unstructured(mail.Subject) + "\r\n";
  out += "Message-ID: " + (mail.MessageId.empty() ? NewMessageId(mail.SenderEMail) : OneLine(mail.MessageId)) + "\r\n";
  out += "MIME-Version: 1.0\r\n";

  std::string attachment;
  if (!ReadFile(mail.AttachmentPath, attachment)) {
    TextPart(out, mail);
    return out;
  }
  const std::string boundary = Boundary();
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "This is a multi-part message in MIME format.\r\n";
  out += "--" + boundary + "\r\n";
  TextPart(out, mail);
  out += "--" + boundary + "\r\n";
  // Only the file name goes into the mail, not the local folder.
  std::string name = OneLine(std::filesystem::path(mail.AttachmentPath).filename().string());
  std::string quoted;
  for (char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  out += "Content-Type: text/csv; charset=UTF-8; name=\"" + quoted + "\"\r\n";
  out += "Content-Transfer-Encoding: base64\r\n";
  out += "Content-Disposition: attachment; filename=\"" + quoted + "\"\r\n\r\n";
  out += Base64Lines(attachment);
  // The attachment's lines end with CR LF, so the closing boundary starts a line as it must.
  out += "--" + boundary + "--\r\n";
  return out;
}
}  // namespace MimeMessage
