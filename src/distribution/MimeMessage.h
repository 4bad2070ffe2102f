#pragma once
// Builds the bytes of one outgoing message: the header block and a text part,
// plus the attachment as a second part of a multipart/mixed message.
#include <string>
#include <vector>

#include "Moment.h"

struct TOutgoingMail {
  std::string SenderName;
  std::string SenderEMail;
  std::string Recipient;  // the resource's e-mail address text
  std::string Subject;
  std::vector<std::string> Body;
  bool Html = false;
  std::string AttachmentPath;  // empty, or a file to attach
  // Taken as given when set; otherwise made at build time.
  std::string MessageId;
  TDateTime Date = 0;
  long UtcOffsetSeconds = 0;
  bool HasDate = false;
};

namespace MimeMessage {
// The whole message, lines ended by CR LF. A missing or unreadable attachment
// file leaves the message without an attachment part.
std::string Build(const TOutgoingMail& mail);
// The body lines joined with CR LF; stray CR or LF inside a line become CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
// Quoted-printable form of CR LF text (RFC 2045), lines of at most 76 characters.
std::string QuotedPrintable(const std::string& text);
std::string Base64Lines(const std::string& bytes);
}  // namespace MimeMessage
