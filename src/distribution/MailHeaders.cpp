/*
 * Turns user text into header values that stay within one field, and picks addresses out of free
 * text. OneLine comes first in the functions that write text, so the later steps see no control
 * characters; they then choose between plain, quoted and encoded forms. AddressOf is the common
 * base for mailboxes, recipient lists and the domain of a Message-ID. The functions keep no state
 * between calls.
 */
#include "MailHeaders.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "Guid.h"

namespace MailHeader {
namespace {
const char* const kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes form a 24-bit number that is read as four 6-bit indexes into the alphabet. One byte
// left over gives two characters and "==", two give three and "=": "M" (0x4D) has the indexes 19
// and 16 and becomes "TQ==". The uint8_t casts keep bytes from 0x80 up from turning negative where
// char is signed.
std::string Base64(const std::string& bytes) {
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += kBase64[(v >> 6) & 63];
    out += kBase64[v & 63];
  }
  if (i + 1 == bytes.size()) {
    unsigned v = uint8_t(bytes[i]) << 16;
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += kBase64[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Length of the UTF-8 sequence starting with this byte (1 for stray bytes).
size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  // Bytes from 0xF8 up also arrive here and count as 1; continuation bytes (0x80 to 0xBF) reach
  // the last return.
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}
}  // namespace

// Each control byte becomes one space, so the length stays the same and CR LF leaves two spaces.
// The cast matters: as signed char, UTF-8 bytes would compare below 0x20 and be lost.
std::string OneLine(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (uint8_t(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return out;
}

bool IsPlainAscii(const std::string& text) {
  for (char c : text) {
    if (uint8_t(c) < 0x20 || uint8_t(c) > 0x7e) return false;
  }
  return true;
}

std::string EncodeWords(const std::string& text) {
  // 45 bytes give 60 base64 characters; with "=?UTF-8?B?" and "?=" a word
  // stays within the 75 characters an encoded word may have.
  const size_t kChunk = 45;
  std::string out;
  size_t i = 0;
  const std::string clean = OneLine(text);
  while (i < clean.size()) {
    // Takes whole characters while they fit in the chunk. 50 two-byte characters (100 bytes) split
    // into 44, 44 and 12 bytes, because a 23rd character would need 46. A character has at most 4
    // bytes, so every round moves on.
    size_t end = i;
    while (end < clean.size()) {
      size_t len = SequenceLength(uint8_t(clean[end]));
      // A sequence cut off by the end of the text is taken as far as it goes, keeping end within
      // the string.
      if (end + len > clean.size()) len = clean.size() - end;
      if (end - i + len > kChunk) break;
      end += len;
    }
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(clean.substr(i, end - i)) + "?=";
    i = end;
  }
  return out;
}

std::string Unstructured(const std::string& text) {
  const std::string clean = OneLine(text);
  bool longWord = false;
  size_t run = 0;
  for (char c : clean) {
    // Counts the characters since the last space. A word of 71 or more offers no place to fold, so
    // the whole text is encoded instead.
    run = (c == ' ') ? 0 : run + 1;
    if (run > 70) longWord = true;
  }
  if (!IsPlainAscii(clean) || longWord) return EncodeWords(clean);
  // Fold at spaces so that no line grows past 76 characters.
  std::string out;
  size_t lineLen = 10;  // room for the field name
  size_t pos = 0;
  while (pos < clean.size()) {
    // Searching from pos + 1 skips the space a word starts with, so each word after the first
    // carries its own leading space. A break inserted before that space is a valid fold, and
    // unfolding restores the text. Example: 10 plus a 60-character word is 70; a next piece of 7
    // would make 77, so it starts a new line.
    size_t next = clean.find(' ', pos + 1);
    std::string word = clean.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    if (lineLen + word.size() > 76 && !out.empty() && word[0] == ' ') {
      out += "\r\n";
      lineLen = 0;
    }
    out += word;
    lineLen += word.size();
    pos = next == std::string::npos ? clean.size() : next;
  }
  return out;
}

std::string Mailbox(const std::string& name, const std::string& address) {
  const std::string addr = AddressOf(address);
  const std::string n = Trim(OneLine(name));
  if (n.empty()) return addr;
  std::string phrase;
  // In the quoted form a quote or backslash needs a backslash before it. Encoded words stand
  // without quotes, because RFC 2047 does not allow them inside a quoted string.
  if (IsPlainAscii(n)) {
    phrase = "\"";
    for (char c : n) {
      if (c == '"' || c == '\\') phrase += '\\';
      phrase += c;
    }
    phrase += "\"";
  } else {
    phrase = EncodeWords(n);
  }
  return phrase + " <" + addr + ">";
}

std::string AddressOf(const std::string& text) {
  // Nothing after a line break belongs to the address.
  std::string t = text.substr(0, text.find_first_of("\r\n"));
  t = OneLine(t);
  size_t lt = t.rfind('<');
  size_t gt = t.rfind('>');
  if (lt != std::string::npos && gt != std::string::npos && gt > lt) t = t.substr(lt + 1, gt - lt - 1);
  t = Trim(t);
  // Angle brackets and spaces never belong to an address.
  std::string out;
  for (char c : t) {
    if (c != '<' && c != '>' && c != ' ') out += c;
  }
  return out;
}

bool IsAddress(const std::string& address) {
  const size_t at = address.rfind('@');
  if (at == 0 || at == std::string::npos || at + 1 == address.size()) return false;
  // "@" is among the refused characters, so a second one before the last makes the address
  // invalid.
  for (size_t i = 0; i < at; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    if (c <= 0x20 || c == 0x7f || std::string_view("<>()[],;:\\@").find(char(c)) != std::string_view::npos)
      return false;
  }
  const std::string domain = address.substr(at + 1);
  if (domain.front() == '[') return domain.back() == ']' && domain.size() > 2;
  if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string::npos) return false;
  for (char c : domain)
    if (!(std::isalnum(uint8_t(c)) || c == '.' || c == '-')) return false;
  return true;
}

std::vector<std::string> Recipients(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  auto flush = [&] {
    std::string a = AddressOf(current);
    if (!a.empty()) out.push_back(a);
    current.clear();
  };
  for (char c : text) {
    if (c == ',' || c == ';') flush();
    else current += c;
  }
  flush();
  return out;
}

std::string Date(TDateTime localMoment, long utcOffsetSeconds) {
  static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const TDateParts d = DecodeDate(localMoment);
  const TTimeParts t = DecodeTime(localMoment);
  // The sign is handled apart from the digits: -12600 seconds are -210 minutes, printed as
  // "-0330". The fixed English names keep the date independent of the locale, which strftime would
  // follow.
  const long minutes = utcOffsetSeconds / 60;
  const long absMinutes = minutes < 0 ? -minutes : minutes;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[IsoDayOfWeek(localMoment) - 1],
                d.Day, kMonths[d.Month - 1], d.Year, t.Hour, t.Minute, t.Second, minutes < 0 ? '-' : '+',
                absMinutes / 60, absMinutes % 60);
  return buf;
}

long LocalUtcOffset() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff includes daylight saving time in force now and is positive east of UTC.
  return local.tm_gmtoff;
}

std::string NewMessageId(const std::string& senderAddress) {
  std::string domain;
  const std::string addr = AddressOf(senderAddress);
  size_t at = addr.rfind('@');
  if (at != std::string::npos) domain = addr.substr(at + 1);
  // A domain that is empty or has other characters, such as an address literal in brackets, is
  // replaced by a fixed name so that the ID stays well formed.
  bool ok = !domain.empty();
  for (char c : domain) {
    if (!(std::isalnum(uint8_t(c)) || c == '.' || c == '-')) ok = false;
  }
  if (!ok) domain = "plenvar.localhost";
  const TGuid g = Guid::New();
  std::string hex;
  char buf[3];
  for (uint8_t b : g.Bytes) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    hex += buf;
  }
  return "<" + hex + ".plenvar@" + domain + ">";
}
}  // namespace MailHeader
