/*
 * Lower-cases UTF-8 passwords without regard to the user's locale and lists the forms to try.
 * Lowered copies ASCII directly and sends other characters through Decode, the shared character
 * table and Encode; CheckedForms builds on it.
 */
#include "PasswordCase.h"

#include <cwctype>
#include <locale>

namespace {
// The C.UTF-8 character table knows the lower case of every Unicode letter;
// made once, never dependent on the user's locale settings.
const std::ctype<wchar_t>* UnicodeTable() {
  static const std::ctype<wchar_t>* table = []() -> const std::ctype<wchar_t>* {
    try {
      // Static because the facet belongs to the locale and must not outlive it.
      static const std::locale utf8("C.UTF-8");
      return &std::use_facet<std::ctype<wchar_t>>(utf8);
    } catch (const std::exception&) {
      return nullptr;
    }
  }();
  return table;
}

// Decodes one UTF-8 sequence at `i`; false (and i unchanged) when it is not
// a well-formed one, so such bytes are kept as they are.
bool Decode(const std::string& s, size_t& i, char32_t& out) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  size_t n = 0;
  char32_t c = 0;
  // C0 and C1 could only begin overlong forms, and F5 and above lie past the last code point, so
  // neither is a lead byte.
  if (lead >= 0xC2 && lead <= 0xDF) n = 1, c = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 2, c = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 3, c = lead & 0x07;
  else return false;
  if (i + n >= s.size()) return false;
  for (size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return false;
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past U+10FFFF, so that encoding a decoded
  // character unchanged gives back the same bytes.
  if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += n + 1;
  out = c;
  return true;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

namespace PasswordCase {
std::string Lowered(const std::string& text) {
  const std::ctype<wchar_t>* table = UnicodeTable();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
      ++i;
      continue;
    }
    char32_t c = 0;
    if (!Decode(text, i, c)) {
      // Just one byte is copied, and decoding starts afresh at the next.
      out += text[i++];
      continue;
    }
    // "É" (C3 89) decodes to U+00C9, becomes U+00E9 and is written as C3 A9. Without a table the
    // character goes back unchanged.
    if (table) c = static_cast<char32_t>(table->tolower(static_cast<wchar_t>(c)));
    Encode(c, out);
  }
  return out;
}

std::vector<std::string> CheckedForms(const std::string& typed) {
  std::vector<std::string> forms{typed};
  std::string lowered = Lowered(typed);
  // A password already in lower case gives one form, which spares the caller a second check.
  if (lowered != typed) forms.push_back(std::move(lowered));
  return forms;
}
}  // namespace PasswordCase
