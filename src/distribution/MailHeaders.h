#pragma once
// Header fields of outgoing mail: user text never carries a line break into a
// header, and text that is not plain ASCII is written as RFC 2047 encoded words.
#include <ctime>
#include <string>
#include <vector>

#include "Moment.h"

namespace MailHeader {
// The text with every CR and LF (and other control characters) replaced by a space.
std::string OneLine(const std::string& text);
// True when the text can stand in a header as it is (printable ASCII only).
bool IsPlainAscii(const std::string& text);
// "=?UTF-8?B?...?=" words of at most 75 characters, never splitting a character,
// separated by a folding line break.
std::string EncodeWords(const std::string& text);
// An unstructured field value (Subject): plain ASCII folded at spaces, anything
// else encoded.
std::string Unstructured(const std::string& text);
// "Name" <address>, or the address alone when the name is empty; a name that is
// not ASCII is encoded.
std::string Mailbox(const std::string& name, const std::string& address);
// The address part of "Name <addr>" or the text itself, trimmed; the text
// ends at its first line break.
std::string AddressOf(const std::string& text);
// Splits a recipient text at commas and semicolons into addresses.
std::vector<std::string> Recipients(const std::string& text);
// True for a bare address an SMTP server can be given: a local part, one "@"
// and a domain of letters, digits, dots and hyphens (or an [address literal]).
bool IsAddress(const std::string& address);
// RFC 5322 date of a local moment with the given offset from UTC in seconds.
std::string Date(TDateTime localMoment, long utcOffsetSeconds);
// The system's current offset of local time from UTC, in seconds.
long LocalUtcOffset();
// A fresh Message-ID ("<...@domain>") for mail from the given sender address.
std::string NewMessageId(const std::string& senderAddress);
}  // namespace MailHeader
